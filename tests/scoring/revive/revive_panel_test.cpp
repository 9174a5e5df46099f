/*
 * Plays the revive offer from the failed level to the player's answer. A failure pauses the game
 * and shows the panel; the revive button requests a rewarded ad, and only a watched result for
 * that request unpauses and publishes ReviveUsed. Declining publishes ReviveDeclined and keeps the
 * pause. Most checks compare the event log, so the order of publishing counts as well as the
 * events themselves.
 */
#include "button_probe.hpp"
#include <gtest/gtest.h>

#include "revive_fixture.hpp"

class RevivePanelTest : public ReviveTest {
 protected:
  // A failed level with the panel fully shown and its lure published.
  void FailLevel() {
    Wake();
    LevelFinished(0, LevelResult::Failed, 0).Invoke();
    Run(0.3f);
  }
};

TEST_F(RevivePanelTest, AFailedLevelPausesAndOffersTheRevive) {
  FailLevel();
  EXPECT_TRUE(panel->IsShown());
  EXPECT_TRUE(ButtonsShown());
  EXPECT_EQ(events.Take(),
            (std::vector<std::string>{"LevelFinished(Failed,0)", "PauseToggled(true)", "AdLureShown(Revive)"}));
}

TEST_F(RevivePanelTest, OtherResultsNeitherPauseNorShow) {
  Wake();
  for (LevelResult result : {LevelResult::Completed, LevelResult::Exited}) LevelFinished(0, result, 10).Invoke();
  Run(0.3f);
  EXPECT_FALSE(events.Has("PauseToggled(true)"));
  EXPECT_FALSE(ContentActive(*panel));
}

TEST_F(RevivePanelTest, AdOutcomes) {
  struct Case {
    AdResult result;
    bool revives;
  };
  // Watched comes last because it closes the offer; after the other results the panel stays open.
  for (Case c : {Case{AdResult::NoConnection, false}, Case{AdResult::NotReady, false}, Case{AdResult::Skipped, false},
                 Case{AdResult::Watched, true}}) {
    SCOPED_TRACE(ToString(c.result));
    FailLevel();
    // Drops the events of the failure itself, so that the comparison below starts at the request.
    events.Take();
    ASSERT_TRUE(Tap(reviveButton));
    EXPECT_FALSE(ButtonsShown()) << "the buttons hide while the ad runs";
    EXPECT_EQ(AdRequested::Last()->AdType, AdType::Rewarded);
    FinishAd(c.result);
    Run(0.3f);
    const std::string finished = "AdFinished(" + std::string(ToString(c.result)) + ",Revive)";
    if (c.revives) {
      // The pause is lifted before ReviveUsed goes out, so whoever handles the revive finds the
      // game already running.
      EXPECT_EQ(events.Take(),
                (std::vector<std::string>{"AdRequested(Revive)", finished, "PauseToggled(false)", "ReviveUsed"}));
      EXPECT_FALSE(ContentActive(*panel));
    } else {
      EXPECT_EQ(events.Take(), (std::vector<std::string>{"AdRequested(Revive)", finished}))
          << "still paused, nothing resolved";
      EXPECT_TRUE(panel->IsShown());
      EXPECT_TRUE(ButtonsShown()) << "retry or decline";
    }
  }
}

TEST_F(RevivePanelTest, OnlyTheAnswerToItsOwnOpenRequestCounts) {
  FailLevel();
  FinishAd(AdResult::Watched);  // nobody asked: a stale result of an earlier view
  FinishAd(AdResult::Skipped);
  Tap(reviveButton);
  FinishAd(AdResult::Watched, "MultiplyCurrency");
  FinishAd(AdResult::Skipped, "Reward");
  EXPECT_FALSE(events.Has("ReviveUsed"));
  // Results from other sources leave the request open: the buttons stay hidden, and the later
  // result from its own source still counts.
  EXPECT_FALSE(ButtonsShown());

  FinishAd(AdResult::Watched);
  FinishAd(AdResult::Skipped);  // a completed view also reports its close
  Run(0.3f);
  EXPECT_EQ(events.Count("ReviveUsed"), 1);
  EXPECT_EQ(events.Count("PauseToggled(false)"), 1);
  EXPECT_FALSE(ButtonsShown()) << "the close of the view brings no buttons back";
  EXPECT_FALSE(ContentActive(*panel));
}

TEST_F(RevivePanelTest, DeclineEndsTheOfferAndLeavesTheLevelPaused) {
  FailLevel();
  events.Take();
  ASSERT_TRUE(Tap(declineButton));
  Run(0.3f);
  // The missing PauseToggled(false) is the point here: only the revive lifts the pause. An ad
  // result that arrives after the decline finds no open request and revives nothing.
  EXPECT_EQ(events.Take(), std::vector<std::string>{"ReviveDeclined"});
  EXPECT_FALSE(ContentActive(*panel));
  FinishAd(AdResult::Watched);
  EXPECT_FALSE(events.Has("ReviveUsed"));
}

TEST_F(RevivePanelTest, ATimeOutIsRevivedWithoutAnyCrashAnimation) {
  Car& waiting = MakeCar("Waiting");
  engine::Handle<Car> car(&waiting);
  // LevelFinished is published here without any CarCrashed, so the resolver never learns of a car
  // and has nothing to animate or remove.
  FailLevel();  // a car timed out: the level fails without a crash report
  Tap(reviveButton);
  FinishAd(AdResult::Watched);
  GameFrames(0.5f);
  EXPECT_TRUE(events.Has("PauseToggled(false)"));
  EXPECT_TRUE(car.IsAlive());
  EXPECT_EQ(resolver->CrashMarker(), nullptr);
  EXPECT_EQ(volume->Weight(), 0);
  EXPECT_FALSE(events.Has("VibrationRequested(Failure)"));
}

// Here the crash itself fails the level, which brings up the panel, and the watched ad reaches the
// resolver through ReviveUsed. Two reported cars still mean one failure.
TEST_F(RevivePanelTest, ACrashRevivedEndToEnd) {
  Wake();
  Car& a = MakeCar("CarA");
  Car& b = MakeCar("CarB");
  engine::Handle<Car> ha(&a), hb(&b);
  Crash(a, {0, 0, 12});
  Crash(b, {0, 0, 12});
  GameFrames(0.3f);
  ASSERT_TRUE(Tap(reviveButton));
  FinishAd(AdResult::Watched);
  // GameFrames rather than Run, because it also flushes destroyed objects, and only then do the
  // handles show the cars as gone.
  GameFrames(0.3f);
  EXPECT_FALSE(ha.IsAlive());
  EXPECT_FALSE(hb.IsAlive());
  EXPECT_EQ(events.Count("LevelFinished(Failed,0)"), 1);
  EXPECT_TRUE(events.Has("PauseToggled(false)"));
}
