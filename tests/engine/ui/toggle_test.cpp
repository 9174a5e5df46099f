/*
 * Tests toggles alone, in a group and as copies of a template. Clicks are sent through a
 * UiEventSystem as a pointer press and release, while other changes call the toggle directly. Each
 * toggle made by the fixture writes its name with "+" or "-" to a shared log, so a test can check
 * who was notified and in what order, and that refused or silent changes add nothing.
 */
#include "engine/ui/toggle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/toggle_group.hpp"
#include "engine/ui/ui_event_system.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

class ToggleTest : public UiFixture {
 protected:
  // A toggle with a check-mark child, at row i of a column.
  Toggle& MakeToggle(const std::string& name, int i, ToggleGroup* group = nullptr) {
    // Rows are 100 tall and start 200 apart, so neighbours never overlap and a click meets one
    // toggle at most.
    Rect r{0, 200.0f * static_cast<float>(i), 100, 100};
    Image& face = ImageElement(name, r);
    Image& check = ImageElement(name + "Check", {10, 10, 80, 80}, &face.gameObject());
    auto& t = face.gameObject().AddComponent<Toggle>();
    t.SetGraphic(&check);
    if (group) t.SetGroup(group);
    // The connection is stored because a listener lasts only as long as its connection. It is
    // added after the group is joined, so the log holds nothing that joining itself might cause.
    connections.push_back(t.OnValueChanged().AddListener([this, name](bool on) { log.push_back(name + (on ? "+" : "-")); }));
    return t;
  }
  void Click(int row) {
    // Five units above the row's lower edge is on the face but below the check mark, which starts
    // at 10. Canvas units equal pixels here, so the point can be used as a screen position.
    Vec2 p{50, 200.0f * static_cast<float>(row) + 5};
    system.PointerDown(p);
    system.PointerUp(p);
  }

  UiEventSystem system{&scene};
  std::vector<UiConnection> connections;
  std::vector<std::string> log;
};

TEST_F(ToggleTest, ClickFlipsAndTheCheckMarkFollows) {
  Toggle& sound = MakeToggle("Sound", 0);
  Graphic& check = *sound.GetGraphic();
  EXPECT_FALSE(check.Enabled());
  Click(0);
  EXPECT_TRUE(sound.IsOn());
  EXPECT_TRUE(check.Enabled());
  Click(0);
  EXPECT_FALSE(sound.IsOn());
  sound.SetIsOnWithoutNotify(true);  // restoring a saved setting calls nobody
  sound.SetIsOn(true);               // no change, no call
  EXPECT_TRUE(check.Enabled());
  // Only the two clicks are logged, although the toggle ends up on.
  EXPECT_EQ(log, (std::vector<std::string>{"Sound+", "Sound-"}));
}

TEST_F(ToggleTest, GroupKeepsOneOnAndRefusesSwitchingTheLastOneOff) {
  GameObject& tabs = Element("Tabs", {0, 0, 1, 1});
  auto& group = tabs.AddComponent<ToggleGroup>();
  Toggle& a = MakeToggle("A", 0, &group);
  Toggle& b = MakeToggle("B", 1, &group);
  Toggle& c = MakeToggle("C", 2, &group);
  // The group picks its first toggle during a frame update, so without this tick none would be on
  // yet.
  loop.Tick(1.0 / 60);  // the group starts with none on: the first goes on
  EXPECT_TRUE(a.IsOn());
  EXPECT_EQ(log, (std::vector<std::string>{"A+"}));

  log.clear();
  Click(1);
  // The old toggle reports going off before the new one reports going on.
  EXPECT_EQ(log, (std::vector<std::string>{"A-", "B+"}));
  EXPECT_FALSE(a.GetGraphic()->Enabled());
  Click(1);  // the one that is on stays on, and nobody hears of a change
  c.SetIsOn(false);
  b.SetIsOn(false);
  EXPECT_TRUE(b.IsOn());
  EXPECT_EQ(log, (std::vector<std::string>{"A-", "B+"}));

  // With switching off allowed, the group may be empty, but it still holds at most one: turning C
  // on below turns A off.
  group.SetAllowSwitchOff(true);
  Click(1);
  EXPECT_FALSE(b.IsOn());
  EXPECT_FALSE(group.AnyTogglesOn());
  a.SetIsOn(true);
  c.SetIsOn(true);
  EXPECT_EQ(group.FirstActiveToggle(), &c);
  EXPECT_FALSE(a.IsOn());
}

// Membership follows the active state. While B is inactive, both toggles can be on; once it is
// active again, the rule applies at once, without a tick, and the newcomer wins.
TEST_F(ToggleTest, LeavingTheGroupEndsItsRules) {
  GameObject& tabs = Element("Tabs", {0, 0, 1, 1});
  auto& group = tabs.AddComponent<ToggleGroup>();
  Toggle& a = MakeToggle("A", 0, &group);
  Toggle& b = MakeToggle("B", 1, &group);
  a.SetIsOn(true);
  b.gameObject().SetActive(false);
  b.SetIsOn(true);  // an inactive toggle is outside the group
  EXPECT_TRUE(a.IsOn());
  b.gameObject().SetActive(true);  // joining while on turns the others off
  EXPECT_FALSE(a.IsOn());
  EXPECT_TRUE(b.IsOn());
}

TEST_F(ToggleTest, InstantiatedToggleUsesItsOwnCheckMark) {
  GameObject templ("Row");
  templ.AddComponent<UiRect>().SetSizeDelta({100, 100});
  templ.AddComponent<Image>();
  GameObject& checkObject = templ.AddChild("Check");
  checkObject.AddComponent<UiRect>();
  auto& templateCheck = checkObject.AddComponent<Image>();
  templ.AddComponent<Toggle>().SetGraphic(&templateCheck);

  GameObject& copy = scene.Instantiate(templ, canvasObject);
  auto& toggle = *copy.GetComponent<Toggle>();
  // The reference to the check mark must be moved to the copy's own child. If it still pointed
  // into the template, every copy would switch the same image.
  ASSERT_EQ(toggle.GetGraphic(), copy.Child(0).GetComponent<Image>());
  toggle.SetIsOn(true);
  EXPECT_TRUE(copy.Child(0).GetComponent<Image>()->Enabled());
  EXPECT_FALSE(templateCheck.Enabled());
}

}  // namespace
