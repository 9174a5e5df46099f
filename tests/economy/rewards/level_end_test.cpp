/*
 * Plays a whole level end across two panels that meet only through events and the saved progress.
 * The summary pays the score and fills the bar, its decline button requests the reward panel, and
 * that panel closes the sequence. LevelSummaryFinished must therefore come from just one of the
 * two.
 */
#include "button_probe.hpp"
#include <gtest/gtest.h>

#include "economy/summary/level_summary_panel.hpp"
#include "rewards_fixture.hpp"

// The summary and the reward panel together, as the end of a level runs.
class LevelEndTest : public RewardsTest {
 protected:
  LevelEndTest() {
    summary = &MakePanel<LevelSummaryPanel>("LevelSummaryPanel");
    engine::GameObject& content = summary->Content()->gameObject();
    multiply = MakeButton(content, "Multiply");
    declineCurrency = MakeButton(content, "DeclineCurrency");
    summary->SetMultiplyCurrencyButton(multiply.group, multiply.button);
    summary->SetDeclineCurrencyButton(declineCurrency.group, declineCurrency.button);
    // A single key gives 0.01 at every index: 3000 points of score make 30 of progress, and 95 +
    // 30 stops at 100.
    summary->SetScoreToRewardProgressMultiplierCurve(KeyframeCurve({{0, 0.01f}}));
  }
  LevelSummaryPanel* summary = nullptr;
  GroupedButton multiply, declineCurrency;
};

TEST_F(LevelEndTest, AFullBarAfterTheSummaryOpensTheRewardAndTheEndComesOnce) {
  Begin();
  SetRewardProgress(95);
  ScoreAdded(3000, 3000, {}).Invoke();
  LevelFinished(0, LevelResult::Completed, 3000).Invoke();
  Run(4.5f);
  EXPECT_EQ(RewardProgress(), 100);
  EXPECT_EQ(Currency(), 300);
  ASSERT_TRUE(Tap(declineCurrency.button));
  Run(0.4f);
  EXPECT_FALSE(ContentActive(*summary));
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(RewardProgress(), 0);
  ClaimWithAd();
  EXPECT_EQ(events.Count("RewardPanelRequested"), 1);
  EXPECT_EQ(events.Count("LevelSummaryFinished"), 1);
  EXPECT_EQ(Currency(), 300) << "a car reward pays no currency";
  EXPECT_EQ(LevelIndex(), 1);
}
