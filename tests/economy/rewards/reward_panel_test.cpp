/*
 * Runs the reward panel from its opening to the LevelSummaryFinished event that ends it. A request
 * opens the panel, which empties the progress bar and shows the first subpanel with something to
 * give; a claim then goes through a rewarded ad, a decline closes without paying. Most cases feed
 * the ad answers in by hand with FinishAd, while the last puts a real ad service and a scripted
 * network behind the same buttons. Time matters throughout, because the buttons become usable at
 * set moments after the opening.
 */
#include "button_probe.hpp"
#include <gtest/gtest.h>

#include "rewards_fixture.hpp"
#include "services/ads/close_first_ad_network.hpp"
#include "services/ads/rewarded_ad_service.hpp"

TEST_F(RewardsTest, TwoFullBarsGiveBothLockedCarsAndTheThirdTheCurrency) {
  Begin();
  std::vector<std::string> given;
  for (int bar = 0; bar < 2; ++bar) {
    SCOPED_TRACE(bar);
    OpenWithFullBar();
    EXPECT_EQ(RewardProgress(), 0) << "the bar empties when the panel opens";
    ASSERT_EQ(panel->CurrentSubpanel(), carReward);
    Collectible* offered = carReward->RandomCollectible();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->Type(), CollectibleType::RewardProgress);
    EXPECT_EQ(preview->GetPicture(), offered->Preview());
    EXPECT_EQ(previewImage->GetSprite(), (engine::Sprite{"cars", offered->UniqueId()})) << "the card shows that car";
    EXPECT_TRUE(lockedSubtitle->gameObject().ActiveSelf());
    EXPECT_FALSE(unlockedSubtitle->gameObject().ActiveSelf());
    given.push_back(offered->UniqueId());
    ClaimWithAd();
    EXPECT_TRUE(unlockedSubtitle->gameObject().ActiveSelf());
    EXPECT_TRUE(Unlocked(given.back().c_str()));
    EXPECT_EQ(events.Count("CollectibleUnlocked(" + given.back() + ")"), 1);
    EXPECT_EQ(events.Count("LevelSummaryFinished"), 1) << "the reward panel ends the end-of-level screens once";
    EXPECT_FALSE(ContentActive(*panel));
    // Empties the log so that the counts of 1 above hold for each bar separately.
    events.Take();
  }
  EXPECT_NE(given[0], given[1]);

  // Both reward cars are unlocked by now, so the choice falls through to the second subpanel.
  // GoldCar is still locked, but its type is Currency and it is not offered here.
  OpenWithFullBar();
  EXPECT_EQ(panel->CurrentSubpanel(), currencyReward);
  EXPECT_FALSE(ContentActive(*carReward));
  Run(0.6f);
  EXPECT_EQ(rewardCounter->CurrentValue(), 1000);
  ClaimWithAd();
  EXPECT_EQ(Currency(), 1000) << "paid once, although the view also reported its close";
  EXPECT_EQ(currencyAnimation->plays, 1);
  EXPECT_EQ(events.Count("LevelSummaryFinished"), 1);
  EXPECT_FALSE(Unlocked("GoldCar"));
}

TEST_F(RewardsTest, ButtonTimelineAndTheLure) {
  Begin();
  SetRewardProgress(100);
  RewardPanelRequested().Invoke();
  Run(0.02f);  // shown without animation, at the next update
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"RewardPanelRequested", "AdLureShown(Reward)"}));
  // The checks bracket each reveal from both sides: claim must appear between 0.32 and 0.37 s,
  // decline between 2.67 and 2.72 s. A changed delay or fade in the panel fails one side of its
  // bracket.
  Run(0.3f);  // 0.32 s
  EXPECT_FALSE(IsUsable(claim.button));
  Run(0.05f);  // 0.37 s
  EXPECT_TRUE(IsUsable(claim.button));
  Run(2.3f);  // 2.67 s
  EXPECT_FALSE(IsUsable(decline.button));
  Run(0.05f);  // 2.72 s
  EXPECT_TRUE(IsUsable(decline.button));
}

TEST_F(RewardsTest, DecliningLosesTheRewardButTheBarIsEmptyAllTheSame) {
  Begin();
  OpenWithFullBar();
  // Together with the 0.4 s in OpenWithFullBar this makes 2.8 s, just past the reveal of the
  // decline button.
  Run(2.4f);
  ASSERT_TRUE(Tap(decline.button));
  Run(0.3f);
  EXPECT_EQ(RewardProgress(), 0);
  EXPECT_EQ(Currency(), 0);
  EXPECT_FALSE(Unlocked("RedCar"));
  EXPECT_FALSE(Unlocked("BlueCar"));
  EXPECT_EQ(events.Count("LevelSummaryFinished"), 1);
  EXPECT_EQ(carReward->UnlockableCount(), 2u) << "the car stays on offer for the next full bar";
}

TEST_F(RewardsTest, AnAdNotWatchedBringsTheButtonsBackAndPaysNothing) {
  Begin();
  for (AdResult result : {AdResult::NoConnection, AdResult::NotReady, AdResult::Skipped}) {
    SCOPED_TRACE(ToString(result));
    OpenWithFullBar();
    ASSERT_TRUE(Tap(claim.button));
    EXPECT_FALSE(IsUsable(decline.button));
    FinishAd(result, "Reward");
    // The claim was tapped at 0.4 s, long before decline would have appeared by itself, so a
    // failed ad has to bring back both buttons without waiting for the timeline.
    EXPECT_TRUE(IsUsable(claim.button));
    EXPECT_TRUE(IsUsable(decline.button));
    ASSERT_TRUE(Tap(decline.button));
    Run(0.3f);
  }
  EXPECT_EQ(events.Count("CollectibleUnlocked(RedCar)") + events.Count("CollectibleUnlocked(BlueCar)"), 0);
  // The log is not emptied inside the loop: three openings, each declined, add up to three.
  EXPECT_EQ(events.Count("LevelSummaryFinished"), 3);
}

TEST_F(RewardsTest, ResultsForOtherOffersOrWithoutARequestAreIgnored) {
  Begin();
  OpenWithFullBar();
  FinishAd(AdResult::Watched, "Reward");  // nobody asked
  FinishAd(AdResult::Watched, "MultiplyCurrency");
  // Long enough for a wrongly accepted answer to pay and close the panel, as ClaimWithAd waits the
  // same 2.5 s for a real one.
  Run(2.5f);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_FALSE(events.Has("LevelSummaryFinished"));
  EXPECT_EQ(carReward->UnlockableCount(), 2u);
}

TEST_F(RewardsTest, TheInitialHideEndsNothing) {
  // Wake instead of Begin, because Begin empties the log and would hide an event published by the
  // initial hide.
  Wake();
  Run(0.5f);
  EXPECT_FALSE(events.Has("LevelSummaryFinished"));
}

TEST_F(RewardsTest, OnlyTheCloseOfARealShowingEndsTheSummary) {
  Wake();
  // Before the first frame: the show completes the pending initial hide,
  // which is not the close of a reward.
  OpenWithFullBar();
  EXPECT_FALSE(events.Has("LevelSummaryFinished"));
  panel->Hide(true);
  // A repeated hide of the same showing must not publish a second end.
  panel->Hide(true);
  Run(0.3f);
  EXPECT_EQ(events.Count("LevelSummaryFinished"), 1);
}

TEST_F(RewardsTest, ACarUnlockedElsewhereIsNoLongerOffered) {
  Begin();
  // Templates 0 and 1 are RedCar and BlueCar, the only two of type RewardProgress.
  templates[0]->GetComponent<Collectible>()->Unlock();
  templates[1]->GetComponent<Collectible>()->Unlock();
  OpenWithFullBar();
  EXPECT_EQ(panel->CurrentSubpanel(), currencyReward);
}

TEST_F(RewardsTest, ANetworkReportingTheCloseBeforeTheRewardPaysOnce) {
  auto network = std::make_shared<CloseFirstAdNetwork>();
  // The factory hands out the network the test also holds, so the test can tick it by hand and
  // count its shows.
  scene.CreateObject("Ads").AddComponent<RewardedAdService>([network](const std::string&) { return network; });
  // With both cars gone the currency is on offer, where a double payment would show as 2000
  // instead of 1000.
  for (const char* car : {"RedCar", "BlueCar"})
    for (auto& t : templates)
      if (t->Name() == car) t->GetComponent<Collectible>()->Unlock();
  Begin();
  network->Tick(0);  // initialised (the frame loop ticks the network through the service)
  OpenWithFullBar();
  ASSERT_EQ(panel->CurrentSubpanel(), currencyReward);
  ASSERT_TRUE(Tap(claim.button));
  ASSERT_EQ(network->shows, 1);
  network->Tick(0);  // the view ends: closed, then rewarded
  Run(0.02f);
  EXPECT_FALSE(IsUsable(claim.button)) << "the reward is being paid";
  EXPECT_FALSE(IsUsable(decline.button));
  // Neither tap may get through while the payment runs: a second claim would raise the show count
  // to 2, and a decline could end the summary twice.
  Tap(claim.button);
  network->Tick(0);
  Tap(decline.button);
  Run(2.5f);
  EXPECT_EQ(network->shows, 1);
  EXPECT_EQ(Currency(), 1000);
  EXPECT_EQ(events.Count("LevelSummaryFinished"), 1);
  EXPECT_FALSE(ContentActive(*panel));
}
