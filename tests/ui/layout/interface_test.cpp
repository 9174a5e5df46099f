/*
 * Drives the whole interface built by BuildInterface with simulated finger taps, going through the
 * same event system a player's touch would use. The fixture answers each LevelStartRequested with
 * a LevelStarted, so the screens move on without a real level. Tests alternate taps with simulated
 * time, because a screen in the middle of an animation takes no input, and then check the event
 * log or the panel state. The remaining tests check the shipped data: translation keys, layouts
 * and the overlay rules of the panel settings table.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/ui_event_system.hpp"
#include "localization/text_keys.hpp"
#include "ui/layout/interface_builder.hpp"
#include "ui/layout/panel_settings.hpp"
#include "ui/layout/ui_data_report.hpp"
#include "ui/screens/home_panel.hpp"
#include "ui/screens/level_panel.hpp"
#include "ui/screens/policy_panel.hpp"
#include "ui/screens/settings_panel.hpp"
#include "save/settings_savables.hpp"
#include "ui/ui_save_fixture.hpp"
#include "localization/localize_text.hpp"
#include "ui/widgets/text_label.hpp"

class InterfaceTest : public UiSaveTest {
 protected:
  InterfaceTest() {
    objects = BuildInterface(scene);
    // The subscription has to exist before the pending starts run, since a start may already ask
    // for a level. The reply always names 3 required passes.
    spawner = LevelStartRequested::Subscribe([](const LevelStartRequested& e) { LevelStarted(e.Index, 3, 0).Invoke(); });
    scene.RunPendingStarts();
    Frame();
  }
  // A finger press and release on the middle of the button, through the
  // interface's event system.
  void Tap(const engine::Component& control) {
    // The centre is measured at the moment of the tap. A control at x 100 with width 40 is hit at
    // x 120, so a control that has moved is still tapped in its middle.
    const engine::Rect r = control.GetComponent<engine::UiRect>()->ScreenRect();
    const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    events.PointerDown(at);
    events.PointerUp(at);
  }
  InterfaceObjects objects;
  engine::UiEventSystem events{&scene};
  Ondrel::Subscription spawner;
};

TEST_F(InterfaceTest, AFirstLaunchTapsThroughThePolicyStraightIntoLevelOne) {
  Run(0.1f);
  ASSERT_TRUE(objects.policy->IsShown());
  Tap(*objects.playButton);
  EXPECT_FALSE(Logged("LevelStartRequested(0)")) << "the home screen is hidden under the policy";
  Tap(*objects.acceptButton);
  EXPECT_TRUE(Logged("PolicyAccepted"));
  EXPECT_TRUE(Logged("LevelStartRequested(0)"));
  Run(0.5f);
  EXPECT_TRUE(objects.level->IsShown());
  // Drops the launch and level start events, so the exact comparison below sees only what the back
  // tap causes.
  TakeLog();
  Tap(*objects.levelBackButton);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"PauseToggled(true)", "LevelFinished(Exited,0)"}));
}

TEST_F(InterfaceTest, ADialogInTheMiddleOfItsAnimationTakesNoTap) {
  SetLevelIndex(2);
  Tap(*objects.acceptButton);
  Run(0.5f);
  ASSERT_TRUE(objects.home->IsShown());
  Tap(*objects.settingsButton);
  // A single frame starts the show animation without finishing it, which is the state the first
  // back tap needs.
  Frame();
  TakeLog();
  Tap(*objects.settingsBackButton);
  EXPECT_TRUE(TakeLog().empty()) << "no input while showing";
  Run(0.5f);
  Tap(*objects.settingsBackButton);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"BackToHomeRequested"});
}

TEST_F(InterfaceTest, SevenTapsOnTheSettingsTitleRevealTheFakeAdsSwitch) {
  SetLevelIndex(2);
  Tap(*objects.acceptButton);
  Run(0.5f);
  Tap(*objects.settingsButton);
  Run(0.5f);
  ASSERT_TRUE(objects.settings->IsShown());
  EXPECT_FALSE(objects.developerTools->ActiveInHierarchy()) << "hidden outside developer mode";
  // All seven taps land on the same spot with no time passing between them.
  for (int i = 0; i < 7; ++i) Tap(*objects.developerModeSpot);
  EXPECT_TRUE(GameSettings::Default().Get<DeveloperModeSavable>().Value());
  ASSERT_TRUE(objects.developerTools->ActiveInHierarchy());
  EXPECT_FALSE(objects.fakeAdsSwitch->IsOn());
  Tap(*objects.fakeAdsSwitch);
  EXPECT_TRUE(GameSettings::Default().Get<FakeAdsSavable>().Value());
}

TEST_F(InterfaceTest, EveryTranslatedLabelNamesAKeyOfTheTables) {
  std::vector<LocalizeText*> labels;
  scene.FindComponents(labels, true);
  // Guards the loop below: with no labels found it would pass without checking a key.
  ASSERT_GT(labels.size(), 10u);
  for (LocalizeText* l : labels) {
    const std::string& key = l->Key();
    EXPECT_TRUE(std::find(std::begin(TextKeys::All), std::end(TextKeys::All), key) != std::end(TextKeys::All))
        << l->gameObject().Name() << ": " << key;
  }
}

// The shipped theme and layouts name every element and value the builders
// read: any report would mean a screen drawn with a fallback.
TEST_F(InterfaceTest, TheShippedLayoutsLeaveNothingToFallBackOn) {
  // rfind with position 0 matches only at the start of the text, so this rejects problems in files
  // under ui/ and ignores reports about the made-up file names of other tests.
  for (const std::string& problem : UiDataReport::Problems())
    EXPECT_NE(problem.rfind("ui/", 0), 0u) << problem;
}

TEST(PanelSettingsTable, EntriesOverlayTheDefaultsAndBadValuesAreSkipped) {
  PanelSettingsTable table;
  // Three layers meet here: the built-in values, the "default" entry and the "Cover" entry.
  // Cover's -1 is skipped and leaves 0.4 from "default", its text overshoot leaves the built-in 1,
  // and the fade flag that nobody mentions stays true.
  ASSERT_TRUE(table.Parse(R"({"default": {"animationDuration": 0.4},
                              "Cover": {"useScaleAnimation": false, "animationDuration": -1, "scaleOvershoot": "x"}})"));
  const PanelSettings cover = table.For("Cover");
  EXPECT_FLOAT_EQ(cover.animationDuration, 0.4f) << "a negative duration keeps the default's";
  EXPECT_FALSE(cover.useScaleAnimation);
  EXPECT_TRUE(cover.useFadeAnimation);
  EXPECT_FLOAT_EQ(cover.scaleOvershoot, 1);
  EXPECT_FLOAT_EQ(table.For("Other").animationDuration, 0.4f);
  EXPECT_FALSE(table.Parse("{oops"));
  EXPECT_FLOAT_EQ(table.For("Other").animationDuration, 0.4f) << "a bad document leaves the table as it was";
}
