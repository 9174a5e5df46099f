/*
 * Plays through the game loop at the level of screens: policy, home, level overlay and transition,
 * joined only by events. Saved values are set before Launch, because they decide which screen the
 * launch opens. Each test then presses buttons or publishes events, lets time run for the
 * animations and compares the log. TakeLog returns and empties the log, so a call whose result is
 * ignored marks the point from which events count.
 */
#include <gtest/gtest.h>

#include "ui/screens/back_to_home_button.hpp"
#include "ui/screens/home_panel.hpp"
#include "ui/screens/level_panel.hpp"
#include "ui/screens/level_transition_panel.hpp"
#include "ui/screens/policy_panel.hpp"
#include "ui/screens/settings_panel.hpp"
#include "ui/ui_save_fixture.hpp"

using Log = std::vector<std::string>;

// The screens of the game loop, with a stand-in level spawner that answers
// every start request with a level of 3 required passes.
class ScreenFlowTest : public UiSaveTest {
 protected:
  ScreenFlowTest() {
    // Buttons are placed under each panel's content, so a hidden panel also takes its button out
    // of reach. The tests rely on this when they press a button of a hidden screen.
    policy = &MakePanel<PolicyPanel>("Policy");
    acceptButton = &policy->Content()->gameObject().AddChild("Accept").AddComponent<engine::Button>();
    policy->SetAcceptButton(acceptButton);
    home = &MakePanel<HomePanel>("Home");
    playButton = &home->Content()->gameObject().AddChild("Play").AddComponent<engine::Button>();
    home->SetPlayButton(playButton);
    level = &MakePanel<LevelPanel>("Level");
    back = &level->Content()->gameObject().AddChild("Back").AddComponent<BackToHomeButton>();
    backButton = &back->gameObject().AddComponent<engine::Button>();
    transition = &MakePanel<LevelTransitionPanel>("Transition");
    // The cover only fades and keeps its full size throughout.
    transition->SetUseScaleAnimation(false);
    // Answers at once, inside the request itself, so the level has started by the time Press
    // returns.
    spawner = LevelStartRequested::Subscribe([](const LevelStartRequested& e) { LevelStarted(e.Index, 3, 0).Invoke(); });
  }
  // The start of the game: creation, the hooks before the first frame, and
  // the first frame's update.
  void Launch() {
    Wake();
    Frame();
  }

  PolicyPanel* policy = nullptr;
  engine::Button* acceptButton = nullptr;
  HomePanel* home = nullptr;
  engine::Button* playButton = nullptr;
  LevelPanel* level = nullptr;
  BackToHomeButton* back = nullptr;
  engine::Button* backButton = nullptr;
  LevelTransitionPanel* transition = nullptr;
  Ondrel::Subscription spawner;
};

TEST_F(ScreenFlowTest, FirstLaunchShowsOnlyThePolicyAndTheAcceptGoesStraightIntoLevelOne) {
  Launch();
  EXPECT_TRUE(policy->IsShown());
  EXPECT_FALSE(ContentActive(*home));
  EXPECT_FALSE(ContentActive(*level));
  EXPECT_FALSE(Logged("LevelStartRequested(0)"));
  playButton->Press();
  EXPECT_FALSE(Logged("LevelStartRequested(0)")) << "the hidden home screen takes no clicks";

  TakeLog();
  acceptButton->Press();
  EXPECT_TRUE(GameState::Default().Get<PolicyAcceptedSavable>().Value());
  Run(0.5f);
  // The order matters: the acceptance is saved before PolicyAccepted is announced, so a listener
  // that reads the saved state already finds it true.
  EXPECT_EQ(TakeLog(), (Log{"SavableChanged", "PolicyAccepted", "LevelStartRequested(0)", "LevelStarted"}));
  EXPECT_FALSE(home->WasShown()) << "a new player never sees the home screen before level 1";
  EXPECT_TRUE(level->IsShown());
  EXPECT_FALSE(ContentActive(*policy));
}

TEST_F(ScreenFlowTest, LaterLaunchesSkipHomeOnlyWhileTheFirstLevelIsUncompleted) {
  // Accepted policy with the level index still 0: the launch itself asks for the level, without a
  // tap.
  SetPolicyAccepted(true);
  Launch();
  EXPECT_TRUE(Logged("LevelStartRequested(0)"));
  EXPECT_FALSE(home->WasShown());
  Run(0.5f);
  EXPECT_TRUE(level->IsShown()) << "the level overlay's own first frame does not hide it again";
}

TEST_F(ScreenFlowTest, ALaunchWithLevelThreeShowsHomeAtOnceWithoutAnimation) {
  SetPolicyAccepted(true);
  SetLevelIndex(3);
  Launch();
  EXPECT_TRUE(home->IsShown()) << "shown after one update: no animation";
  EXPECT_FALSE(ContentActive(*policy));
  EXPECT_FALSE(Logged("LevelStartRequested(3)"));
  playButton->Press();
  EXPECT_TRUE(Logged("LevelStartRequested(3)"));
}

TEST_F(ScreenFlowTest, BackInALevelPausesBeforeExitingThenTheTransitionBringsHome) {
  SetPolicyAccepted(true);
  SetLevelIndex(3);
  Launch();
  // Sent before the level starts. If the level overlay kept it, the exit below would carry 40 and
  // not 0.
  ScoreAdded(40, 40, {}).Invoke();  // a score of an earlier level
  playButton->Press();
  Run(0.5f);
  ASSERT_TRUE(level->IsShown());
  TakeLog();

  backButton->Press();
  // Pausing comes before finishing, so the game already stands still when the level is declared
  // over.
  EXPECT_EQ(TakeLog(), (Log{"PauseToggled(true)", "LevelFinished(Exited,0)"}))
      << "no score was delivered in this level";
  EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>().Value(), 3) << "an exit does not advance the level";
  // The transition follows from the exit: the cover fades in, and LevelTransitionStarted is
  // published only once it is fully shown.
  Run(0.26f);
  EXPECT_EQ(TakeLog(), Log{"LevelTransitionStarted"});
  EXPECT_FALSE(home->IsShown()) << "home opens only after the transition";
  Run(0.3f);
  // The pause ends as the cover finishes hiding, before the end of the transition is announced.
  // Home starts to open only after that and needs the next 0.3 s.
  EXPECT_EQ(TakeLog(), (Log{"PauseToggled(false)", "LevelTransitionFinished"}));
  Run(0.3f);
  EXPECT_TRUE(home->IsShown());
  EXPECT_FALSE(back->IsLevel());

  backButton->Press();
  EXPECT_TRUE(TakeLog().empty()) << "the back button sits on the hidden level overlay";
  // Click calls the handler directly and so gets past the hidden button. This reaches the branch
  // for a click when no level is running.
  back->Click();
  EXPECT_EQ(TakeLog(), Log{"BackToHomeRequested"}) << "outside a level a click only asks for home";
}

TEST_F(ScreenFlowTest, TheExitCarriesTheScoreDeliveredInTheLevel) {
  SetPolicyAccepted(true);
  SetLevelIndex(1);
  Launch();
  playButton->Press();
  // Sent after the level started, so it counts: the exit carries 25.
  ScoreAdded(25, 25, {}).Invoke();
  TakeLog();
  // No time has run since the play press, so the overlay is still animating and would refuse a
  // press. Calling Click avoids that.
  back->Click();
  EXPECT_EQ(TakeLog(), (Log{"PauseToggled(true)", "LevelFinished(Exited,25)"}));
}

TEST_F(ScreenFlowTest, TheTransitionsInitialHidePublishesNothing) {
  Launch();
  // One second is ample for the initial hide, whose hook must not be taken for the end of a real
  // transition.
  Run(1);
  EXPECT_FALSE(Logged("PauseToggled(false)"));
  EXPECT_FALSE(Logged("LevelTransitionFinished"));
  EXPECT_FALSE(Logged("LevelTransitionStarted"));
}

TEST_F(ScreenFlowTest, OnlyTheLastPassHidesTheLevelOverlay) {
  SetPolicyAccepted(true);
  Launch();
  Run(0.5f);
  ASSERT_TRUE(level->IsShown());
  // The second pass of three leaves the overlay up; the third of three hides it. A revive
  // afterwards brings it back.
  LevelProgressAdded(1, 2, 3).Invoke();
  Run(0.5f);
  EXPECT_TRUE(level->IsShown());
  LevelProgressAdded(1, 3, 3).Invoke();
  Run(0.5f);
  EXPECT_FALSE(ContentActive(*level));
  ReviveUsed().Invoke();
  Run(0.5f);
  EXPECT_TRUE(level->IsShown());
}

// The cover's own hide request, made from its show hook, is completed with
// the show, so the first cycle ends whole before the second begins.
TEST_F(ScreenFlowTest, ACoverRequestDuringACycleFinishesThatCycleAtOnce) {
  Launch();
  TakeLog();
  ReviveDeclined().Invoke();
  // Leaves the first cover part of the way through its show when the second request arrives.
  Run(0.1f);
  LevelSummaryFinished().Invoke();
  // The second request completes the first cycle inside its own call: the start, the unpause and
  // the finish appear without a frame passing.
  EXPECT_EQ(TakeLog(), (Log{"ReviveDeclined", "LevelSummaryFinished", "LevelTransitionStarted", "PauseToggled(false)",
                            "LevelTransitionFinished"}));
  Run(1);
  EXPECT_EQ(TakeLog(), (Log{"LevelTransitionStarted", "PauseToggled(false)", "LevelTransitionFinished"}))
      << "the second request runs a whole cycle of its own";
}
