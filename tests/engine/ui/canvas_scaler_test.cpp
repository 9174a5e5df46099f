/*
 * Checks how a screen size becomes one scale factor, first on a scaler alone and then on one
 * attached to the fixture's canvas. The ratios of screen to reference width and height are blended
 * by the match value, from 0 for width to 1 for height, and the canvas size is the screen divided
 * by the result.
 */
#include "engine/ui/canvas_scaler.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

TEST(CanvasScaler, ScaleFactorFollowsWidthHeightOrTheirBlend) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  // The blend works on logarithms: ratios 0.5 and 1 at match 0.5 give 2^((-1 + 0) / 2), about
  // 0.707, where a plain average would give 0.75.
  const float half = std::sqrt(0.5f);
  const Case cases[] = {
      {{1080, 1920}, 0, 1},       {{1080, 1920}, 1, 1},        {{2160, 3840}, 0.5f, 2},
      {{540, 1920}, 0, 0.5f},     {{540, 1920}, 1, 1},         {{540, 1920}, 0.5f, half},
      {{1080, 960}, 0, 1},        {{1080, 960}, 1, 0.5f},      {{1080, 960}, 0.5f, half},
      {{3240, 1920}, 0.25f, std::exp2(0.75f * std::log2(3.0f))},
  };
  CanvasScaler scaler;  // reference 1080 x 1920
  for (const Case& c : cases) {
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(CanvasScaler, RefusesBadSettingsAndSurvivesAnEmptyScreen) {
  CanvasScaler scaler;
  EXPECT_FALSE(scaler.SetReferenceResolution({0, 1920}));
  EXPECT_FALSE(scaler.SetReferenceResolution({1080, NAN}));
  EXPECT_FALSE(scaler.SetReferenceResolution({-1, 5}));
  EXPECT_EQ(scaler.ReferenceResolution(), (Vec2{1080, 1920}));
  scaler.SetMatchWidthOrHeight(3);
  EXPECT_EQ(scaler.MatchWidthOrHeight(), 1);
  scaler.SetMatchWidthOrHeight(NAN);
  EXPECT_EQ(scaler.MatchWidthOrHeight(), 1);
  EXPECT_EQ(scaler.ScaleFactorFor({0, 0}), 1);
}

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, CanvasCoversTheScreenInCanvasUnits) {
  auto& scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler.SetReferenceResolution({500, 1000});
  scaler.SetMatchWidthOrHeight(1);
  // Height decides: 2000 / 1000 = 2, so the 1000 x 2000 screen measures 500 x 1000 canvas units.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
  EXPECT_EQ(canvas->Size(), (Vec2{500, 1000}));
  ExpectRectNear(canvas->ScreenRect(), {0, 0, 1000, 2000});

  SetScreen(1500, 1000);  // landscape: height decides
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
  EXPECT_EQ(canvas->Size(), (Vec2{1500, 1000}));

  SetScreen(0, 0);  // minimised: the last layout stays
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
  EXPECT_EQ(canvas->Size(), (Vec2{1500, 1000}));
}

}  // namespace
