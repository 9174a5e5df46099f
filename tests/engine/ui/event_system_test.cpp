/*
 * Checks how a pointer position finds its target and when a press becomes a click. The fixture
 * puts one button on the canvas and counts the clicks its listener hears; tests feed the event
 * system presses, moves and releases, or ask it what lies under a point. The topmost hit takes the
 * press, and a click follows if the release lands on the same control. Groups, masks, sort order
 * and active state all bear on that path, so the tests change them and tap or query again.
 */
#include "engine/ui/ui_event_system.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

// A clickable component of the game's kind: no control, just the hook.
class ClickCounter : public Behaviour<ClickCounter> {
 public:
  int clicks = 0;
  PointerEventData last;

 protected:
  void OnPointerClick(const PointerEventData& e) override {
    ++clicks;
    // Keeps a copy, so that a test can read the event after delivery has ended.
    last = e;
  }
};

class EventSystemTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    buttonImage = &ImageElement("Play", {100, 100, 200, 100});
    button = &buttonImage->gameObject().AddComponent<Button>();
    connection = button->OnClick().AddListener([this] { ++clicks; });
  }
  // Lists the hit objects from topmost to lowest. The same vector goes into each Raycast, so the
  // exact comparisons in the tests rely on Raycast replacing its old contents.
  std::vector<GameObject*> HitObjects(Vec2 p) {
    system.Raycast(p, hits);
    std::vector<GameObject*> out;
    for (const UiRaycastHit& h : hits) out.push_back(h.object);
    return out;
  }
  void Tap(Vec2 p) {
    system.PointerDown(p);
    system.PointerUp(p);
  }

  UiEventSystem system{&scene};
  std::vector<UiRaycastHit> hits;
  Image* buttonImage = nullptr;
  Button* button = nullptr;
  UiConnection connection;
  int clicks = 0;
};

TEST_F(EventSystemTest, RaycastReturnsTopMostFirstAndHonoursBlocking) {
  const Vec2 onButton{150, 150};
  EXPECT_EQ(HitObjects(onButton), (std::vector<GameObject*>{&button->gameObject()}));
  EXPECT_TRUE(system.IsPointerOverUI(onButton));
  EXPECT_FALSE(system.IsPointerOverUI({900, 1900}));

  // A panel drawn above covers the button and takes the press.
  Image& panelImage = ImageElement("Panel", {0, 0, 1000, 1000});
  panelImage.SetAlpha(0);  // invisible, still blocking
  GameObject& panel = panelImage.gameObject();
  // Both objects are reported, but only the front one receives the press. The button therefore
  // hears nothing from the tap although it is in the list.
  EXPECT_EQ(HitObjects(onButton), (std::vector<GameObject*>{&panel, &button->gameObject()}));
  Tap(onButton);
  EXPECT_EQ(clicks, 0);

  // A group that does not block lets the press fall through to the button.
  panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  EXPECT_EQ(HitObjects(onButton), (std::vector<GameObject*>{&button->gameObject()}));
  Tap(onButton);
  EXPECT_EQ(clicks, 1);

  // Not a raycast target, or not active: not there for the pointer at all.
  panel.GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
  // Each object is taken out in its own way: the panel keeps its blocking group but is no target,
  // and the button is a target but inactive.
  panelImage.SetRaycastTarget(false);
  button->gameObject().SetActive(false);
  EXPECT_TRUE(HitObjects(onButton).empty());
  EXPECT_FALSE(system.IsPointerOverUI(onButton));
}

TEST_F(EventSystemTest, HigherSortOrderCanvasIsOnTop) {
  GameObject& overlayObject = scene.CreateObject("Overlay");
  overlayObject.AddComponent<Canvas>().SetSortOrder(5);
  GameObject& cover = Element("Cover", {0, 0, 1000, 2000}, &overlayObject);
  cover.AddComponent<Image>();
  EXPECT_EQ(HitObjects({150, 150}).front(), &cover);
  // The new order counts at the next raycast, with no other call in between.
  overlayObject.GetComponent<Canvas>()->SetSortOrder(-5);
  EXPECT_EQ(HitObjects({150, 150}).front(), &button->gameObject());
}

TEST_F(EventSystemTest, MaskCutsAwayPointsOutsideIt) {
  GameObject& viewport = Element("Viewport", {500, 500, 100, 100});
  viewport.AddComponent<Mask>();
  // Child rectangles are relative to the parent's corner, so the item spans 500 to 800 on both
  // axes. The point at 550 is inside the mask, which ends at 600, while 700 is on the item but cut
  // away.
  Image& item = ImageElement("Item", {0, 0, 300, 300}, &viewport);  // reaches far past the mask
  EXPECT_EQ(HitObjects({550, 550}).front(), &item.gameObject());
  EXPECT_TRUE(HitObjects({700, 700}).empty());
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameElement) {
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);

  system.PointerDown({150, 150});  // slid off before letting go
  system.PointerUp({900, 900});
  system.PointerDown({900, 900});  // slid onto the button
  system.PointerUp({150, 150});
  EXPECT_EQ(clicks, 1);

  system.PointerDown({110, 110});  // moved within the button
  // The button spans 100 to 300 by 100 to 200, so this long slide stays inside it. Distance alone
  // does not cancel a click.
  system.PointerMove({280, 190});
  system.PointerUp({280, 190});
  EXPECT_EQ(clicks, 2);

  system.PointerDown({150, 150});  // hidden by the game before the release
  button->gameObject().SetActive(false);
  system.PointerUp({150, 150});
  // The button is made active again so that the next case can fail only because of the cancel.
  button->gameObject().SetActive(true);
  system.PointerDown({150, 150});  // cancelled (the page lost focus)
  system.PointerCancel();
  system.PointerUp({150, 150});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ClickOnAChildGraphicReachesTheControlAndCaptionsDoNotInterfere) {
  Image& icon = ImageElement("Icon", {10, 10, 50, 50}, &button->gameObject());
  // The caption covers the whole button and was added after the icon, yet the icon is the front
  // hit, so text does not take the pointer.
  GameObject& caption = Element("Caption", {0, 0, 200, 100}, &button->gameObject());
  caption.AddComponent<Text>().SetText("Play");
  EXPECT_EQ(HitObjects({120, 120}).front(), &icon.gameObject());
  // The first tap lands on the icon, a child, and is passed up to the button. The second is beside
  // the icon, on the button's own image beneath the caption.
  Tap({120, 120});
  Tap({250, 150});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ControlsOutsideAnInteractableGroupStillBlockButIgnoreClicks) {
  auto& counter = button->gameObject().AddComponent<ClickCounter>();
  GameObject& group = Element("Group", {0, 0, 1000, 1000});
  // The group starts at 0, 0, so the button keeps its place on the canvas and 150, 150 still hits
  // it.
  button->gameObject().SetParent(&group, false);
  group.AddComponent<CanvasGroup>().SetInteractable(false);

  EXPECT_EQ(HitObjects({150, 150}).front(), &button->gameObject());
  EXPECT_EQ(button->State(), SelectionState::Disabled);
  EXPECT_EQ(buttonImage->Tint(), button->Colors().disabled) << "the tint follows the group at once";
  Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  // The lock also silences the plain component on the same object, not just the button's own
  // event.
  EXPECT_EQ(counter.clicks, 0);

  group.GetComponent<CanvasGroup>()->SetInteractable(true);
  // Press and release are sent separately here, because Tap would leave no moment to see the
  // pressed look.
  system.PointerDown({150, 150});
  EXPECT_EQ(button->State(), SelectionState::Pressed);
  EXPECT_EQ(buttonImage->Tint(), button->Colors().pressed);
  system.PointerUp({150, 150});
  EXPECT_EQ(button->State(), SelectionState::Normal);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(counter.clicks, 1);

  // Every way out from under a locked group shows at once: a new parent, the
  // group switched off, the group destroyed on its own.
  group.GetComponent<CanvasGroup>()->SetInteractable(false);
  // No pointer event or update runs between these changes, so each change must itself bring the
  // tint up to date.
  EXPECT_EQ(buttonImage->Tint(), button->Colors().disabled);
  button->gameObject().SetParent(nullptr, false);
  EXPECT_EQ(buttonImage->Tint(), button->Colors().normal);
  button->gameObject().SetParent(&group, false);
  EXPECT_EQ(buttonImage->Tint(), button->Colors().disabled);
  group.GetComponent<CanvasGroup>()->SetEnabled(false);
  EXPECT_EQ(buttonImage->Tint(), button->Colors().normal);
  group.GetComponent<CanvasGroup>()->SetEnabled(true);
  EXPECT_EQ(buttonImage->Tint(), button->Colors().disabled);
  scene.DestroyImmediate(*group.GetComponent<CanvasGroup>());
  EXPECT_EQ(buttonImage->Tint(), button->Colors().normal);
}

TEST_F(EventSystemTest, PlainClickableElementsGetTheHookWithPointerData) {
  Image& spot = ImageElement("SecretSpot", {900, 1900, 100, 100});
  auto& counter = spot.gameObject().AddComponent<ClickCounter>();
  // The clock is set by hand, which makes click times and the gaps between clicks exact.
  Time::state().unscaledTime = 10;
  system.PointerDown({910, 1910}, 3, 1);
  Time::state().unscaledTime = 10.1;
  // The release names no button, so the 1 reported below is carried over from the press. The click
  // time is that of the release, 10.1, not that of the press.
  system.PointerUp({920, 1920}, 3);
  ASSERT_EQ(counter.clicks, 1);
  EXPECT_EQ(counter.last.pointerId, 3);
  EXPECT_EQ(counter.last.button, 1);
  EXPECT_EQ(counter.last.pressPosition, (Vec2{910, 1910}));
  EXPECT_EQ(counter.last.position, (Vec2{920, 1920}));
  EXPECT_DOUBLE_EQ(counter.last.clickTime, 10.1);
  EXPECT_EQ(counter.last.pressObject.Get(), &spot.gameObject());
  EXPECT_EQ(counter.last.clickCount, 1);
  Tap({910, 1910});
  EXPECT_EQ(counter.last.clickCount, 2);  // within the multi-click time
  // This is 0.9 s after the last click, too long to continue the series, so the count starts again
  // at 1.
  Time::state().unscaledTime = 11;
  Tap({910, 1910});
  EXPECT_EQ(counter.last.clickCount, 1);
}

TEST_F(EventSystemTest, ReceiverMayDestroyTheButtonDuringTheClick) {
  auto& other = buttonImage->gameObject().AddComponent<ClickCounter>();
  // The object goes away while its click is still being delivered, and the counter on it is
  // another receiver of that click. Delivery must not touch a component that is already destroyed.
  connection = button->OnClick().AddListener([this] { scene.DestroyImmediate(button->gameObject()); });
  (void)other;
  Tap({150, 150});
  EXPECT_FALSE(system.IsPointerOverUI({150, 150}));
}

TEST_F(EventSystemTest, EachPointerHasItsOwnPress) {
  system.PointerDown({150, 150}, 0);
  system.PointerDown({900, 900}, 1);
  // Pointer 1 lets go over empty space while pointer 0 still holds the button. With one shared
  // press, this release would end the button's press and its click would be lost.
  system.PointerUp({900, 900}, 1);
  EXPECT_TRUE(system.IsPointerDown(0));
  system.PointerUp({150, 150}, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(UiEventSystem::Current(), &system);
}

}  // namespace
