/*
 * Tests how a UiRect turns anchors, pivot, anchored position and size delta into a rectangle on
 * the canvas and on the screen. Elements are built under the fixture's canvas, and results are
 * read straight after a change, without ticking a frame, so they must be up to date on demand.
 * Later tests alter the screen, the transform or the parent and check which values stay and which
 * follow. Coordinates start at the lower-left corner, with y pointing up.
 */
#include "engine/ui/ui_rect.hpp"

#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // in the 400 x 200 parent's frame, from its lower-left corner
};

class UiRectTest : public UiFixture {};

// The size is the anchor span plus the size delta, and the pivot sits at the anchored position
// from its reference point between the anchors. For "stretch with margins" the size is 400 - 20 by
// 200 - 40. The pivot is at (200 + 5, 100), so the left edge is 205 - 190 = 15 and the bottom is
// 100 - 80 = 20.
TEST_F(UiRectTest, AnchorsPivotsAndOffsetsPlaceTheRectangle) {
  const LayoutCase cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
      {"centre moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {160, 55, 100, 50}},
      {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 200}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40}, {15, 20, 380, 160}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {30, 40}, {360, 140, 30, 40}},
      {"upper-right, centred pivot", {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {30, 40}, {385, 180, 30, 40}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 50}, {0, 150, 400, 50}},
      {"right half, pivot left", {0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {200, 0, 200, 200}},
  };
  // The parent lies away from the canvas origin, so a result left in the parent's frame would not
  // match.
  GameObject& parent = Element("Parent", {100, 300, 400, 200});
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = scene.CreateObject(c.name, &parent);
    auto& r = o.AddComponent<UiRect>();
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetSizeDelta(c.sizeDelta);
    r.SetAnchoredPosition(c.anchoredPosition);
    Rect e = c.expected;
    ExpectRectNear(r.CanvasRect(), {e.x + 100, e.y + 300, e.width, e.height});
    EXPECT_NEAR(r.Size().x, e.width, 1e-3f);
  }
}

// The offsets run from the lower-left anchor to the lower-left corner and from the upper-right
// anchor to the upper-right corner. Size delta is their difference: -30 - 10 = -40. The rectangle
// spans x from 10 to 970, so its centre is at 490, 10 left of the canvas centre.
TEST_F(UiRectTest, OffsetsAreCornerDistancesFromTheAnchors) {
  GameObject& o = scene.CreateObject("Panel", canvasObject);
  auto& r = o.AddComponent<UiRect>();
  r.Stretch();
  r.SetOffsetMin({10, 20});
  r.SetOffsetMax({-30, -40});
  ExpectRectNear(r.CanvasRect(), {10, 20, 1000 - 40, 2000 - 60});
  EXPECT_EQ(r.OffsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(r.OffsetMax(), (Vec2{-30, -40}));
  EXPECT_EQ(r.SizeDelta(), (Vec2{-40, -60}));
  EXPECT_EQ(r.AnchoredPosition(), (Vec2{-10, -10}));
}

TEST_F(UiRectTest, NestedRectanglesFollowTheirParentsAndTheScreen) {
  GameObject& bar = scene.CreateObject("Bar", canvasObject);
  auto& barRect = bar.AddComponent<UiRect>();
  barRect.SetAnchors({0, 1}, {1, 1});  // a bar along the top
  barRect.SetPivot({0.5f, 1});
  barRect.SetSizeDelta({-100, 200});
  GameObject& icon = scene.CreateObject("Icon", &bar);
  auto& iconRect = icon.AddComponent<UiRect>();
  iconRect.SetAnchors({1, 0.5f}, {1, 0.5f});  // right end of the bar
  iconRect.SetPivot({1, 0.5f});
  iconRect.SetSizeDelta({80, 80});
  iconRect.SetAnchoredPosition({-10, 0});
  // The bar is 1000 - 100 = 900 wide and centred, so it ends 50 before the screen edge. It hangs
  // 200 down from the top, which puts its middle at 2000 - 100, and the icon reaches 40 below
  // that.
  ExpectRectNear(iconRect.CanvasRect(), {1000 - 50 - 10 - 80, 2000 - 100 - 40, 80, 80});

  // A wider screen: the bar stretches and the icon stays at its right end.
  SetScreen(1600, 1000);
  ExpectRectNear(iconRect.CanvasRect(), {1600 - 50 - 10 - 80, 1000 - 100 - 40, 80, 80});
  EXPECT_EQ(iconRect.AnchoredPosition(), (Vec2{-10, 0}));
}

TEST_F(UiRectTest, ScreenRectIsInPixelsOfTheScaledCanvas) {
  auto& scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler.SetReferenceResolution({500, 1000});  // half the screen: 2 px per unit
  auto& r = *Element("Box", {10, 20, 30, 40}).GetComponent<UiRect>();
  // Both axes give the same factor, 1000 / 500 and 2000 / 1000, so the result doesn't depend on
  // how the scaler weighs width against height.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
  ExpectRectNear(r.CanvasRect(), {10, 20, 30, 40});
  ExpectRectNear(r.ScreenRect(), {20, 40, 60, 80});
  auto corners = r.ScreenCorners();
  // Corner 2 is the upper-right one: (10 + 30) × 2 = 80 and (20 + 40) × 2 = 120.
  EXPECT_NEAR(corners[2].x, 80, 1e-3f);
  EXPECT_NEAR(corners[2].y, 120, 1e-3f);
}

TEST_F(UiRectTest, TransformScaleAndRotationActAboutThePivot) {
  GameObject& o = scene.CreateObject("Popup", canvasObject);
  auto& r = o.AddComponent<UiRect>();
  r.SetSizeDelta({200, 100});  // centred on the screen's centre (500, 1000)
  o.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRectNear(r.ScreenRect(), {450, 975, 100, 50});

  o.GetTransform().SetLocalScale({1, 1, 1});
  o.GetTransform().SetLocalEulerAngles({0, 0, 90});  // now 100 wide, 200 tall
  ExpectRectNear(r.ScreenRect(), {450, 900, 100, 200});
  // This point lies only in the turned rectangle, and the next one only in the unturned one, so a
  // hit test that ignored rotation would fail on both.
  EXPECT_TRUE(r.ContainsScreenPoint({500, 1090}));
  EXPECT_FALSE(r.ContainsScreenPoint({590, 1000}));

  // A scale of zero can't be inverted to bring a screen point into local space, and even the pivot
  // must count as outside.
  o.GetTransform().SetLocalScale({0, 0, 1});  // popped down to nothing
  EXPECT_FALSE(r.ContainsScreenPoint({500, 1000}));
}

// The transform and the anchored position describe one place, so writing the first must update the
// second: 100 + 25 and 100 - 10.
TEST_F(UiRectTest, MovingTheTransformMovesTheAnchoredPosition) {
  auto& r = *Element("Coin", {100, 100, 50, 50}).GetComponent<UiRect>();
  Vec3 world = r.transform().Position();
  r.transform().SetPosition(world + Vec3{25, -10, 0});  // as a position tween does
  EXPECT_EQ(r.AnchoredPosition(), (Vec2{125, 90}));
  ExpectRectNear(r.CanvasRect(), {125, 90, 50, 50});
}

TEST_F(UiRectTest, ReparentingKeepsTheScreenPlaceWhenAskedTo) {
  GameObject& left = Element("Left", {0, 0, 500, 500});
  GameObject& right = Element("Right", {500, 0, 500, 500});
  auto& r = *Element("Card", {100, 100, 50, 50}, &left).GetComponent<UiRect>();
  // Keeping the place means a new anchored position: the new parent starts at x 500, so 100 on the
  // canvas becomes 100 - 500 = -400. The move back keeps that -400 instead, and the card shifts on
  // screen.
  r.gameObject().SetParent(&right, true);
  ExpectRectNear(r.CanvasRect(), {100, 100, 50, 50});
  EXPECT_EQ(r.AnchoredPosition(), (Vec2{-400, 100}));
  r.gameObject().SetParent(&left, false);  // local layout kept: same place in the new parent
  ExpectRectNear(r.CanvasRect(), {-400, 100, 50, 50});
}

// The template is laid out with no parent at all; its anchors take effect only under the card. The
// card's upper-right corner is at (300, 400), and the copy starts 5 + 40 = 45 to the left and
// below.
TEST_F(UiRectTest, InstantiatedTemplateKeepsItsLayoutUnderItsNewParent) {
  GameObject templ("Badge");
  auto& t = templ.AddComponent<UiRect>();
  t.SetAnchors({1, 1}, {1, 1});
  t.SetPivot({1, 1});
  t.SetSizeDelta({40, 40});
  t.SetAnchoredPosition({-5, -5});
  GameObject& parent = Element("Card", {100, 100, 200, 300});
  GameObject& copy = scene.Instantiate(templ, &parent);
  ExpectRectNear(copy.GetComponent<UiRect>()->CanvasRect(), {100 + 200 - 45, 100 + 300 - 45, 40, 40});
  EXPECT_EQ(copy.GetComponent<UiRect>()->AnchoredPosition(), (Vec2{-5, -5}));
}

}  // namespace
