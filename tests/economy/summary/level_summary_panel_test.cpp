/*
 * Follows the level summary from the LevelFinished event to its hand-over. The panel pauses the
 * game, shows the earned currency, advances the level index once it is fully shown, and only then
 * pays currency and reward progress into the save. After that the multiply button and, later, the
 * decline button appear; a watched ad pays the currency a second time, and either way the panel
 * ends with one event. That event is RewardPanelRequested when the bar is full and
 * LevelSummaryFinished otherwise. The tests step the scene's time and compare the saved values and
 * the event log at each stage.
 */
#include "button_probe.hpp"
#include "economy/summary/level_summary_panel.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "economy_fixture.hpp"
#include "engine/ui/text.hpp"

// Sets up the panel with every optional part, including the counter and the animation, so tests
// can tell what is displayed from what is paid. Complete and CompleteAndWaitForButtons bring it to
// the two moments most tests start from.
class LevelSummaryTest : public EconomyTest {
 protected:
  LevelSummaryTest() {
    panel = &MakePanel<LevelSummaryPanel>("LevelSummaryPanel");
    engine::GameObject& content = panel->Content()->gameObject();
    multiply = MakeButton(content, "Multiply");
    decline = MakeButton(content, "Decline");
    engine::GameObject& counterObject = content.AddChild("Earned");
    counterObject.AddChild("Label").AddComponent<engine::Text>();
    counter = &counterObject.AddComponent<Counter>();
    animation = &content.AddChild("CoinsFlying").AddComponent<CountingAnimation>();
    panel->SetMultiplyCurrencyButton(multiply.group, multiply.button);
    panel->SetDeclineCurrencyButton(decline.group, decline.button);
    panel->SetCurrencyCounter(counter);
    panel->SetCurrencyAnimation(animation);
    // 0 points per score point at index 0, 0.01 from index 1 on: a curve read
    // at the wrong index pays nothing.
    panel->SetScoreToRewardProgressMultiplierCurve(KeyframeCurve({{0, 0}, {0.999f, 0}, {1, 0.01f}, {10, 0.01f}}));
  }

  // A completed level with the score, up to the end of the show animation.
  void Complete(int32_t score) {
    ScoreAdded(score, score, {}).Invoke();
    // The index is read at the call, so a test that completes several levels reports the current
    // one each time.
    LevelFinished(LevelIndex(), LevelResult::Completed, score).Invoke();
    Run(0.25f);
  }
  void CompleteAndWaitForButtons(int32_t score) {
    Complete(score);
    // Counted from the end of the show animation, 4.3 s lies just past the 4.25 s at which the
    // decline button is usable.
    Run(4.3f);
  }

  LevelSummaryPanel* panel = nullptr;
  GroupedButton multiply, decline;
  Counter* counter = nullptr;
  CountingAnimation* animation = nullptr;
};

TEST_F(LevelSummaryTest, TheSummaryTimeline) {
  Wake();
  // A start above 0 shows that the points are added to the bar and do not replace it.
  SetRewardProgress(10);
  ScoreAdded(1234, 1234, {}).Invoke();
  LevelFinished(0, LevelResult::Completed, 1234).Invoke();
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"LevelFinished(Completed,1234)", "PauseToggled(true)",
                                                     "LevelSummaryStarted", "VibrationRequested(Success)"}));
  EXPECT_EQ(counter->CurrentValue(), 123) << "the earned currency shows at once";
  EXPECT_EQ(LevelIndex(), 0) << "the index advances when the panel has finished showing";

  Run(0.25f);
  EXPECT_EQ(LevelIndex(), 1);
  EXPECT_EQ(events.Take(), std::vector<std::string>{"AdLureShown(MultiplyCurrency)"});
  EXPECT_EQ(Currency(), 0);

  // The payment falls inside this half second: the wallet still held 0 at its start and holds 123
  // at its end.
  Run(0.5f);
  EXPECT_EQ(Currency(), 123);
  EXPECT_EQ(RewardProgress(), 10 + 12) << "trunc(1234 x curve(1)): the curve is read at the advanced index";
  EXPECT_EQ(animation->plays, 1);

  Run(1.3f);  // 1.8 s after the show
  // Together the two checks put the multiply button's reveal between 1.8 and 1.9 s after the show.
  EXPECT_FALSE(Tap(multiply.button));
  Run(0.1f);  // 1.9 s
  EXPECT_TRUE(multiply.group->BlocksRaycasts());
  EXPECT_FALSE(IsUsable(decline.button));
  Run(2.25f);  // 4.15 s
  EXPECT_FALSE(IsUsable(decline.button));
  Run(0.1f);  // 4.25 s
  EXPECT_TRUE(IsUsable(decline.button));
  EXPECT_FLOAT_EQ(decline.group->Alpha(), 1);
  EXPECT_EQ(LevelIndex(), 1);
}

TEST_F(LevelSummaryTest, WatchingTheAdPaysTheCurrencyTwiceAndTheRewardProgressOnce) {
  Wake();
  CompleteAndWaitForButtons(1234);
  ASSERT_TRUE(Tap(multiply.button));
  EXPECT_FALSE(multiply.group->BlocksRaycasts());
  EXPECT_EQ(AdRequested::Last()->SourceId, "MultiplyCurrency");
  FinishAd(AdResult::Watched, "MultiplyCurrency");
  FinishAd(AdResult::Skipped, "MultiplyCurrency");  // the close of the same view
  Run(0.05f);
  // 1234 x 0.1 gives 123, paid once by the summary and once by the ad. The progress of 12 is not
  // doubled.
  EXPECT_EQ(Currency(), 246);
  EXPECT_EQ(RewardProgress(), 12);
  EXPECT_EQ(animation->plays, 2);
  EXPECT_EQ(counter->CurrentValue(), 123) << "the summary keeps showing the level's currency";
  EXPECT_FALSE(IsUsable(multiply.button)) << "the close of the view brings no buttons back";
  EXPECT_FALSE(IsUsable(decline.button));

  // The panel lingers after the payment; its end event comes within about a second of the ad's
  // answer, and the hide follows.
  Run(1.0f);
  EXPECT_EQ(events.Count("LevelSummaryFinished"), 1);
  Run(0.3f);
  EXPECT_FALSE(ContentActive(*panel));
  EXPECT_EQ(LevelIndex(), 1);
  EXPECT_EQ(Currency(), 246);
}

// The multiply button comes before the decline button, so an ad taken at once
// is still on screen when the decline button is revealed behind it.
TEST_F(LevelSummaryTest, AnAdWatchedAfterTheDeclineButtonCameEndsTheSummaryOnce) {
  Wake();
  Complete(1000);
  // The earliest moment at which the multiply button can be tapped, well before the decline button
  // at about 4.25 s.
  Run(1.9f);
  ASSERT_TRUE(Tap(multiply.button));
  Run(3.0f);  // the ad is on screen; the decline reveal goes on behind it
  ASSERT_TRUE(IsUsable(decline.button));
  FinishAd(AdResult::Watched, "MultiplyCurrency");
  FinishAd(AdResult::Skipped, "MultiplyCurrency");
  // The decline button was already revealed, so the ad's answer has to lock it again; a tap
  // getting through would publish a second end.
  EXPECT_FALSE(Tap(decline.button)) << "the choice was made by the ad";
  Run(1.5f);
  EXPECT_EQ(events.Count("LevelSummaryFinished"), 1);
  EXPECT_EQ(Currency(), 200);
}

TEST_F(LevelSummaryTest, AnAdNotWatchedBringsBothButtonsBackAndKeepsThePayment) {
  for (AdResult result : {AdResult::NoConnection, AdResult::NotReady, AdResult::Skipped}) {
    SCOPED_TRACE(ToString(result));
    Wake();
    // Each pass starts from an empty wallet, so 100 is the payment of that pass alone.
    SetCurrency(0);
    CompleteAndWaitForButtons(1000);
    ASSERT_TRUE(Tap(multiply.button));
    FinishAd(result, "MultiplyCurrency");
    EXPECT_TRUE(IsUsable(multiply.button));
    EXPECT_TRUE(IsUsable(decline.button));
    EXPECT_EQ(Currency(), 100);
    ASSERT_TRUE(Tap(decline.button));
    Run(0.3f);
    EXPECT_EQ(Currency(), 100);
    EXPECT_EQ(events.Count("LevelSummaryFinished"), 1);
    // Without this the count of LevelSummaryFinished would grow to 2 and 3 in the later passes.
    events.Take();
  }
}

TEST_F(LevelSummaryTest, OnlyTheAnswerToItsOwnOpenRequestCounts) {
  Wake();
  CompleteAndWaitForButtons(1000);
  FinishAd(AdResult::Watched, "MultiplyCurrency");  // nobody asked
  FinishAd(AdResult::Watched, "Revive");
  // Longer than a watched ad needs to finish the summary, so a wrongly accepted answer would show
  // both in the wallet and in the log.
  Run(1.2f);
  EXPECT_EQ(Currency(), 100);
  EXPECT_FALSE(events.Has("LevelSummaryFinished"));
  ASSERT_TRUE(Tap(multiply.button));
  FinishAd(AdResult::Skipped, "GainCurrency");
  EXPECT_FALSE(IsUsable(decline.button)) << "another offer's result leaves the buttons hidden";
}

// The two cases sit on either side of the limit: 95 + 30 is capped at 100 and counts as full,
// while 74 + 25 stops at 99, one point short.
TEST_F(LevelSummaryTest, AFullBarHandsOverToTheRewardPanelAtOnce) {
  struct Case {
    int32_t progressBefore;
    int32_t score;
    int32_t progressAfter;
    const char* handOver;
  };
  // 2500 x 0.01 = 25 points, 3000 x 0.01 = 30.
  for (Case c : {Case{95, 3000, 100, "RewardPanelRequested"}, Case{74, 2500, 99, "LevelSummaryFinished"}}) {
    SCOPED_TRACE(c.handOver);
    Wake();
    SetRewardProgress(c.progressBefore);
    CompleteAndWaitForButtons(c.score);
    EXPECT_EQ(RewardProgress(), c.progressAfter);
    // Clears the earlier events so that the next Take must return exactly the hand-over, published
    // within the tap itself.
    events.Take();
    ASSERT_TRUE(Tap(decline.button));
    EXPECT_EQ(events.Take(), std::vector<std::string>{c.handOver});
    // One short step separates the two ways out: with a full bar the content is already gone,
    // otherwise the hide animation is still running.
    Run(0.02f);
    const bool full = c.progressAfter == 100;
    EXPECT_EQ(ContentActive(*panel), !full) << "a full bar hides the summary at once";
    Run(0.3f);
    EXPECT_FALSE(ContentActive(*panel));
  }
}

TEST_F(LevelSummaryTest, ALevelWithoutScorePaysNothingButStillAdvances) {
  Wake();
  // The timeline runs in full with nothing to pay, so the advance of the index cannot depend on a
  // payment.
  CompleteAndWaitForButtons(0);
  EXPECT_EQ(Currency(), 0);
  EXPECT_EQ(RewardProgress(), 0);
  EXPECT_EQ(LevelIndex(), 1);
  EXPECT_EQ(counter->CurrentValue(), 0);
}

TEST_F(LevelSummaryTest, FailedAndExitedLevelsNeverReachTheSummary) {
  Wake();
  for (LevelResult result : {LevelResult::Failed, LevelResult::Exited}) LevelFinished(0, result, 500).Invoke();
  // Longer than the whole timeline of a completed level, so a late start of the summary would be
  // caught too.
  Run(5);
  EXPECT_FALSE(events.Has("PauseToggled(true)"));
  EXPECT_FALSE(ContentActive(*panel));
  EXPECT_EQ(LevelIndex(), 0);
  EXPECT_EQ(Currency(), 0);
}

TEST_F(LevelSummaryTest, ASecondCompletionReportDoesNotAdvanceTheLevelAgain) {
  Wake();
  Complete(1000);
  // This report carries index 1, which is what the save holds by now, and arrives while the
  // summary is open. It must neither pay another 100 nor pause again.
  LevelFinished(1, LevelResult::Completed, 1000).Invoke();
  Run(5);
  EXPECT_EQ(LevelIndex(), 1);
  EXPECT_EQ(Currency(), 100);
  EXPECT_EQ(events.Count("PauseToggled(true)"), 1);
}

TEST_F(LevelSummaryTest, TheWalletSaturates) {
  Wake();
  // The payment of 123 would pass the limit by 113, so the sum has to stop at the maximum.
  SetCurrency(std::numeric_limits<int32_t>::max() - 10);
  CompleteAndWaitForButtons(1234);
  EXPECT_EQ(Currency(), std::numeric_limits<int32_t>::max());
}
