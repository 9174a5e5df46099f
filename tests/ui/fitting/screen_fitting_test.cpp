/*
 * Changes the reported screen size and safe area and checks how the canvas and the safe rectangle
 * follow. A frame lets the AspectRatioScaler compare the screen's aspect ratio with the last one,
 * adjust the reference resolution and announce the change; SafeArea sets its insets on that
 * announcement. A test therefore sets the screen first, then the safe area, then runs a frame. The
 * screen data is global and is reset around each test.
 */
#include <gtest/gtest.h>

#include "core/events/navigation_events.hpp"
#include "engine/app_info.hpp"
#include "engine/loop.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/fitting/aspect_ratio_scaler.hpp"
#include "ui/fitting/safe_area.hpp"

using engine::Vec2;

namespace {

// The subscription is declared last, so it ends before the counter it raises and before the scene
// goes.
class ScreenFittingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    SetScreen(1080, 1920);
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    canvas = &canvasObject.AddComponent<engine::Canvas>();
    scaler = &canvasObject.AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    // A match of 1 scales the canvas by height alone, so its width follows from the screen's
    // shape.
    scaler->SetMatchWidthOrHeight(1);
    canvasObject.AddComponent<AspectRatioScaler>();
    engine::GameObject& safe = scene.CreateObject("Safe", &canvasObject);
    safeRect = &safe.AddComponent<engine::UiRect>();
    safeRect->Stretch();
    safeArea = &safe.AddComponent<SafeArea>();
  }
  void TearDown() override { SetScreen(1080, 1920); }

  // Also resets the safe area to the full screen, so a test that wants margins has to set them
  // after this call.
  static void SetScreen(int w, int h) {
    auto& info = engine::Application::Info();
    info.screenWidth = w;
    info.screenHeight = h;
    info.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
  void Frame() { loop.Tick(1.0 / 60); }

  engine::Scene scene;
  engine::Loop loop{scene};
  engine::Canvas* canvas = nullptr;
  engine::CanvasScaler* scaler = nullptr;
  engine::UiRect* safeRect = nullptr;
  SafeArea* safeArea = nullptr;
  int changes = 0;
  Ondrel::Subscription counting = ReferenceResolutionChanged::Subscribe([this](const ReferenceResolutionChanged&) { ++changes; });
};

TEST_F(ScreenFittingTest, HalfTheReferenceAspectRatioDoublesTheReference) {
  // 540 / 1920 is 0.28125, half of the reference's 0.5625, so both sides of the reference double.
  // The canvas is then 3840 units high and 3840 x 0.28125 = 1080 wide.
  SetScreen(540, 1920);
  Frame();
  EXPECT_EQ(scaler->ReferenceResolution(), (Vec2{2160, 3840}));
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(canvas->Size().x, 1080);  // the authored width fits the screen
}

TEST_F(ScreenFittingTest, WiderScreenKeepsTheReferenceButStillAnnouncesOnce) {
  // 1536 / 2048 is 0.75, wider than 0.5625, so the reference is not shrunk. The second frame sees
  // the same ratio and announces nothing.
  SetScreen(1536, 2048);
  Frame();
  Frame();
  EXPECT_EQ(scaler->ReferenceResolution(), (Vec2{1080, 1920}));
  EXPECT_EQ(changes, 1);
}

TEST_F(ScreenFittingTest, RescalesOnlyWhenTheAspectRatioChanges) {
  Frame();
  Frame();
  // The first frame announces even on a screen that matches the reference, since there is no
  // earlier ratio to compare with.
  EXPECT_EQ(changes, 1);
  SetScreen(540, 960);  // smaller, same shape
  Frame();
  EXPECT_EQ(changes, 1);
  SetScreen(1920, 1080);  // rotated: wider than the reference
  Frame();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(scaler->ReferenceResolution(), (Vec2{1080, 1920}));
  SetScreen(540, 1920);  // a window resized narrow
  Frame();
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(scaler->ReferenceResolution(), (Vec2{2160, 3840}));
}

TEST_F(ScreenFittingTest, MinimisedWindowWaitsForARealScreen) {
  // A screen without height has no aspect ratio. The first announcement has to wait for a usable
  // size and must not be used up here.
  SetScreen(0, 0);
  Frame();
  EXPECT_EQ(changes, 0);
  SetScreen(540, 1920);
  Frame();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(scaler->ReferenceResolution(), (Vec2{2160, 3840}));
}

TEST_F(ScreenFittingTest, SafeAreaInsetsAreTheMarginsInReferenceUnits) {
  Frame();  // no notch
  EXPECT_EQ(safeRect->OffsetMin(), (Vec2{0, 0}));
  EXPECT_EQ(safeRect->OffsetMax(), (Vec2{0, 0}));

  // A slightly narrower screen whose safe area runs from a tenth of its
  // height up to 95 %.
  SetScreen(1000, 1920);
  // Margins of 192 px below and 1920 - 192 - 1632 = 96 px above are 10 % and 5 % of the height.
  // The reference grows by 0.5625 / (1000 / 1920) = 1.08 to 2073.6, so the insets are about 207.4
  // and -103.7.
  engine::Application::Info().safeArea = {0, 192, 1000, 1632};
  Frame();
  float ry = scaler->ReferenceResolution().y;
  EXPECT_GT(ry, 1920);
  EXPECT_FLOAT_EQ(safeRect->OffsetMin().y, ry * 0.1f);
  EXPECT_FLOAT_EQ(safeRect->OffsetMax().y, -ry * 0.05f);
  EXPECT_FLOAT_EQ(safeRect->OffsetMin().x, 0);
  EXPECT_FLOAT_EQ(safeRect->OffsetMax().x, 0);
}

TEST_F(ScreenFittingTest, SafeAreaKeepsItsPixelMarginsOnANarrowScreen) {
  // Twice as narrow as the reference: the reference doubles to 2160 x 3840,
  // while the canvas is 1080 units wide. A 54 px margin at the left is 108
  // canvas units, and must stay 54 px on screen.
  SetScreen(540, 1920);
  // The canvas has 1080 units for 540 px, two per pixel. 54 + 486 reaches the right edge, so there
  // is no margin on that side.
  engine::Application::Info().safeArea = {54, 192, 486, 1632};
  Frame();
  ASSERT_EQ(scaler->ReferenceResolution(), (Vec2{2160, 3840}));
  EXPECT_FLOAT_EQ(safeRect->OffsetMin().x, 108);
  EXPECT_FLOAT_EQ(safeRect->OffsetMin().y, 384);  // a tenth of the grown Ry
  engine::Rect screen = safeRect->ScreenRect();
  EXPECT_NEAR(screen.x, 54, 1e-3f);
  EXPECT_NEAR(screen.y, 192, 1e-3f);
  EXPECT_NEAR(screen.width, 486, 1e-3f);
  EXPECT_NEAR(screen.height, 1632, 1e-3f);
}

TEST_F(ScreenFittingTest, SafeAreaChangeAloneIsNotPickedUp) {
  Frame();
  // The aspect ratio stays the same, so nothing is announced and the insets keep their old values.
  engine::Application::Info().safeArea = {0, 192, 1080, 1728};
  Frame();
  EXPECT_EQ(safeRect->OffsetMin(), (Vec2{0, 0}));
}

TEST_F(ScreenFittingTest, SafeAreaReachingPastTheScreenGivesNoNegativeInsets) {
  // The area starts 40 px outside the screen and ends at 1120 x 1960, also outside. Each of the
  // four margins would be negative and is held at zero.
  engine::Application::Info().safeArea = {-40, -40, 1160, 2000};
  Frame();
  EXPECT_EQ(safeRect->OffsetMin(), (Vec2{0, 0}));
  EXPECT_EQ(safeRect->OffsetMax(), (Vec2{0, 0}));
}

TEST_F(ScreenFittingTest, DestroyedSafeAreaStopsListening) {
  // Includes the fixture's own subscription, which has to remain: exactly one listener may go.
  size_t before = ReferenceResolutionChanged::ListenerCount();
  scene.Destroy(safeArea->gameObject());
  Frame();
  EXPECT_EQ(ReferenceResolutionChanged::ListenerCount(), before - 1);
  SetScreen(540, 1920);
  Frame();
  EXPECT_EQ(changes, 2);  // the first frame's and this one, none of them to the destroyed area
}

}  // namespace
