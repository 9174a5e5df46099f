/*
 * Checks which control the keyboard focus rests on and which keys the focus uses up or leaves to
 * the game. Keys go in through HandleKey, whose result says whether the key was used. While no
 * ring is visible, a key that the focus accepts only reveals the ring; later keys move it, press
 * the control or adjust a slider. What can be focused depends on what the pointer could reach, so
 * after covering, hiding or unblocking something the tests call Update before they check where the
 * focus went.
 */
#include "engine/ui/ui_focus.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_event_system.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

// A game component that hears clicks the way the game's buttons do.
class ClickCounter : public Behaviour<ClickCounter> {
 public:
  int clicks = 0;

 protected:
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// A screen of a 1000 x 2000 canvas: two buttons in a row at the top, one
// below them, and a wide one at the bottom.
class FocusTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    left = &MakeButton("Left", {100, 1700, 300, 150});
    right = &MakeButton("Right", {600, 1720, 300, 150});
    middle = &MakeButton("Middle", {350, 1000, 300, 150});
    bottom = &MakeButton("Bottom", {100, 200, 800, 150});
  }
  // Puts a click counter on the same object as the button, so that a test can see whether a key
  // press arrives as a real click.
  Button& MakeButton(const char* name, Rect r, GameObject* parent = nullptr) {
    Image& face = ImageElement(name, r, parent);
    face.gameObject().AddComponent<ClickCounter>();
    return face.gameObject().AddComponent<Button>();
  }
  // Only for buttons from MakeButton: the counter is looked up on the button's object and used
  // without a null check.
  static int Clicks(Button* b) { return b->GetComponent<ClickCounter>()->clicks; }
  bool Key(NavigationKey k) { return focus.HandleKey(k); }

  UiEventSystem events{&scene};
  // Must stay below the event system: members are built in the order of their declaration, and
  // this one is constructed from the other.
  UiFocus focus{events, &scene};
  Button* left = nullptr;
  Button* right = nullptr;
  Button* middle = nullptr;
  Button* bottom = nullptr;
};

TEST_F(FocusTest, TabGoesInReadingOrderRoundTheEndsAndAnExplicitOrderComesFirst) {
  // The centres of the top two are at 1700 + 75 = 1775 and 1720 + 75 = 1795. They differ by 20,
  // well under the 75 that is half a height, so left comes before right although it sits lower.
  EXPECT_EQ(focus.Order(), (std::vector<Selectable*>{left, right, middle, bottom}))
      << "a row whose centres differ by less than half a height is one row";
  EXPECT_FALSE(focus.IsRingVisible());
  EXPECT_TRUE(Key(NavigationKey::Next)) << "the first key shows the ring where the focus is";
  EXPECT_EQ(focus.Focused(), left);
  EXPECT_TRUE(focus.IsRingVisible());
  Key(NavigationKey::Next);
  EXPECT_EQ(focus.Focused(), right);
  // The first step goes back from right to left, and the second wraps round.
  Key(NavigationKey::Previous);
  Key(NavigationKey::Previous);
  EXPECT_EQ(focus.Focused(), bottom) << "round the start to the end";

  bottom->SetNavigationOrder(1);
  middle->SetNavigationOrder(2);
  // Numbered controls come first, by rising number; the others follow in reading order.
  EXPECT_EQ(focus.Order(), (std::vector<Selectable*>{bottom, middle, left, right}));
}

TEST_F(FocusTest, ArrowsGoToTheNearestControlAheadAndLeftRightAreLeftToTheGameWithoutARing) {
  EXPECT_FALSE(Key(NavigationKey::Left)) << "no ring: the game steers with it";
  EXPECT_FALSE(Key(NavigationKey::Right));
  EXPECT_TRUE(Key(NavigationKey::Down)) << "up and down show the ring";
  EXPECT_EQ(focus.Focused(), left);
  EXPECT_TRUE(Key(NavigationKey::Right));
  EXPECT_EQ(focus.Focused(), right);
  EXPECT_FALSE(Key(NavigationKey::Right)) << "nothing further right: the game may have it";
  EXPECT_TRUE(Key(NavigationKey::Down));
  EXPECT_EQ(focus.Focused(), middle);
  Key(NavigationKey::Down);
  EXPECT_EQ(focus.Focused(), bottom);
  EXPECT_FALSE(Key(NavigationKey::Down));
  Key(NavigationKey::Up);
  EXPECT_EQ(focus.Focused(), middle);
}

TEST_F(FocusTest, EnterPressesTheFocusedControlAsAClickAndOnlyOnceWhileHeld) {
  EXPECT_TRUE(Key(NavigationKey::Press)) << "a press without a ring only shows it";
  EXPECT_EQ(Clicks(left), 0);
  int listened = 0;
  UiConnection c = left->OnClick().AddListener([&] { ++listened; });
  Key(NavigationKey::Press);
  EXPECT_EQ(Clicks(left), 1) << "every component of the object hears the click";
  EXPECT_EQ(listened, 1);
  // The second argument marks a key that is being held. It still counts as used, so the repeat is
  // not left for the game.
  EXPECT_TRUE(focus.HandleKey(NavigationKey::Press, true));
  EXPECT_EQ(Clicks(left), 1) << "a held key does not press again";
  left->SetInteractable(false);
  EXPECT_EQ(focus.Order().size(), 3u) << "a control that cannot be used cannot be focused";
}

TEST_F(FocusTest, ADialogOverTheScreenTakesTheFocusAndEscapePressesItsCancel) {
  Key(NavigationKey::Next);
  ASSERT_EQ(focus.Focused(), left);
  // A dialog: a dimmer over the whole screen and two buttons on it.
  GameObject& dialog = Element("Dialog", {0, 0, 1000, 2000});
  // The dimmer is drawn above the four buttons and blocks them, which is what takes them out of
  // the order.
  ImageElement("Dim", {0, 0, 1000, 2000}, &dialog);
  Button& ok = MakeButton("Ok", {100, 800, 300, 150}, &dialog);
  Button& close = MakeButton("Close", {600, 800, 300, 150}, &dialog);
  close.SetIsCancel(true);
  focus.Update();
  EXPECT_EQ(focus.Focused(), &ok) << "the covered control lost the focus to the dialog's first";
  EXPECT_EQ(focus.Order(), (std::vector<Selectable*>{&ok, &close}));
  // The focus is on the other button, so the cancel control is pressed without being focused
  // first.
  EXPECT_TRUE(Key(NavigationKey::Cancel));
  EXPECT_EQ(Clicks(&close), 1);
  EXPECT_EQ(Clicks(&ok), 0);

  dialog.SetActive(false);
  focus.Update();
  EXPECT_EQ(focus.Focused(), left) << "back to the screen, at its first control";
  EXPECT_FALSE(Key(NavigationKey::Cancel)) << "the screen has no cancel control";
}

TEST_F(FocusTest, APanelStillAnimatingInOffersNothingUntilItTakesInput) {
  GameObject& panel = Element("Panel", {0, 0, 1000, 2000});
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  ImageElement("Dim", {0, 0, 1000, 2000}, &panel);
  Button& ok = MakeButton("Ok", {100, 800, 300, 150}, &panel);
  group.SetBlocksRaycasts(false);  // animating in: presses go through it
  Key(NavigationKey::Next);
  EXPECT_EQ(focus.Focused(), left);
  // The four screen buttons remain in the order because the pointer can still reach them through
  // the panel; the panel's own button is left out.
  EXPECT_EQ(focus.Order().size(), 4u);
  group.SetBlocksRaycasts(true);  // shown
  focus.Update();
  EXPECT_EQ(focus.Focused(), &ok);
}

TEST_F(FocusTest, APointerHidesTheRingAndTheRingSurroundsTheControl) {
  focus.SetLook({{1, 1, 0, 1}, {0, 0, 0, 1}, 8, 4, 6});
  Key(NavigationKey::Next);
  focus.Update();
  ASSERT_TRUE(focus.IsRingVisible());
  const FocusRing& ring = *focus.Ring();
  // The ring reaches 14 units out on each side, so width and height grow by 28: {86, 1686, 328,
  // 178}.
  ExpectRectNear(ring.rect, {100 - 14, 1700 - 14, 300 + 28, 150 + 28});
  EXPECT_FLOAT_EQ(ring.width, 8);
  focus.PointerUsed();
  focus.Update();
  EXPECT_FALSE(focus.IsRingVisible());
  // With the ring gone, left and right belong to the game again.
  EXPECT_FALSE(Key(NavigationKey::Left));
  Key(NavigationKey::Next);
  EXPECT_EQ(focus.Focused(), left) << "the ring comes back where it was";
}

TEST_F(FocusTest, ASliderTakesTheArrowsAlongItsAxis) {
  GameObject& track = ImageElement("Slider", {100, 600, 800, 60}).gameObject();
  Slider& slider = track.AddComponent<Slider>();
  slider.SetRange(0, 20);
  slider.SetWholeNumbers(true);
  slider.SetValue(5);
  while (focus.Focused() != &slider) Key(NavigationKey::Next);
  // With whole numbers one arrow press moves the value by 1, so 5 becomes 6, and two presses back
  // make 4.
  EXPECT_TRUE(Key(NavigationKey::Right));
  EXPECT_FLOAT_EQ(slider.Value(), 6);
  Key(NavigationKey::Left);
  Key(NavigationKey::Left);
  EXPECT_FLOAT_EQ(slider.Value(), 4);
  // The slider lies horizontally with its centre at 500, 630. The nearest control above it is the
  // middle button, centred at 500, 1075.
  Key(NavigationKey::Up);
  EXPECT_EQ(focus.Focused(), middle) << "across its axis the arrows move on";
}

}  // namespace
