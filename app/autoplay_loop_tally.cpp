/*
 * Keeps running totals of a run's economy by listening to game events, and writes them out as one
 * JSON object. The constructor makes the subscriptions, and from then on the handlers only add to
 * counters. Wallet figures also need a baseline, taken at the first level start or collection
 * visit; until then wallet changes are ignored. ToJson can be called at any time and changes
 * nothing.
 */
#include "app/autoplay_loop_tally.hpp"

#include "core/events/all.hpp"
#include "economy/rewards/gain_currency_button.hpp"
#include "economy/rewards/reward_panel.hpp"
#include "economy/summary/level_summary_panel.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

namespace app {
namespace {
int64_t Currency() { return GameState::Default().Get<CurrencySavable>().Value(); }
}  // namespace

LoopTally::LoopTally() {
  carsBought_.reserve(32);  // more than the collection holds
  subscriptions_.Add(LevelStarted::Subscribe([this](const LevelStarted&) { TakeBaseline(); }));
  subscriptions_.Add(CollectionPanelRequested::Subscribe([this](const CollectionPanelRequested&) { TakeBaseline(); }));
  subscriptions_.Add(SavableChanged::Subscribe<&LoopTally::OnSavableChanged>(this));
  subscriptions_.Add(ReviveUsed::Subscribe([this](const ReviveUsed&) { ++revivesUsed_; }));
  subscriptions_.Add(LevelSummaryStarted::Subscribe([this](const LevelSummaryStarted&) { ++summaries_; }));
  subscriptions_.Add(RewardPanelRequested::Subscribe([this](const RewardPanelRequested&) { ++rewardsOffered_; }));
  subscriptions_.Add(CollectibleUnlocked::Subscribe<&LoopTally::OnCollectibleUnlocked>(this));
  subscriptions_.Add(AdFinished::Subscribe<&LoopTally::OnAdFinished>(this));
  subscriptions_.Add(LevelFinished::Subscribe([this](const LevelFinished&) { awaitingHome_ = true; }));
  // A revive puts the level back in play with no transition, so the wait ends here too; the next
  // finish sets it again.
  subscriptions_.Add(ReviveUsed::Subscribe([this](const ReviveUsed&) { awaitingHome_ = false; }));
  subscriptions_.Add(
      LevelTransitionFinished::Subscribe([this](const LevelTransitionFinished&) { awaitingHome_ = false; }));
}

void LoopTally::TakeBaseline() {
  // Only the first call counts: a later level start must not move the baseline.
  if (currencyAtStart_) return;
  currencyAtStart_ = Currency();
  lastCurrency_ = *currencyAtStart_;
}

void LoopTally::OnAdFinished(const AdFinished& e) {
  // A rewarded ad that was not watched to its end leaves the offer untaken.
  if (e.AdType != AdType::Rewarded || e.AdResult != AdResult::Watched) return;
  if (e.SourceId == LevelSummaryPanel::AdSourceId) ++doublingsTaken_;
  if (e.SourceId == RewardPanel::AdSourceId) ++rewardsTaken_;
  if (e.SourceId == GainCurrencyButton::AdSourceId) ++currencyAdsWatched_;
}

void LoopTally::OnCollectibleUnlocked(const CollectibleUnlocked& e) {
  // Counts unlocks of every type, so this total can exceed bought plus won.
  ++carsUnlocked_;
  if (e.GetCollectibleType() == CollectibleType::Currency)
    carsBought_.push_back(e.CollectibleId());
  else if (e.GetCollectibleType() == CollectibleType::RewardProgress)
    ++carsFromRewards_;
}

void LoopTally::OnSavableChanged(const SavableChanged& e) {
  // The cast picks out the wallet among all savables; a null one fails it too.
  if (!currencyAtStart_ || !dynamic_cast<const CurrencySavable*>(e.Savable.Get())) return;
  // Each change is split by its sign: from 100 to 130 earns 30, then from 130 to 50 spends 80,
  // where the net alone would show -50.
  const int64_t now = Currency();
  if (now > lastCurrency_)
    currencyEarned_ += now - lastCurrency_;
  else
    currencySpent_ += lastCurrency_ - now;
  lastCurrency_ = now;
}

nlohmann::json LoopTally::ToJson() const {
  nlohmann::json doc = {
      {"currency", nullptr}, {"currencyEarned", 0}, {"currencySpent", 0}, {"rewardProgress", nullptr}};
  // Without a baseline the saved data is not touched, and the nulls and zeros above stand.
  if (currencyAtStart_) {
    const int64_t now = Currency();
    doc = {{"currency", now},
           {"currencyEarned", currencyEarned_},
           {"currencySpent", currencySpent_},
           {"rewardProgress", GameState::Default().Get<RewardProgressSavable>().Value()}};
  }
  // Merges into the wallet fields rather than replacing them, so the report has the same keys
  // either way.
  doc.update(nlohmann::json{{"revivesUsed", revivesUsed_},
          {"currencyAdsWatched", currencyAdsWatched_},
          {"carsBought", carsBought_.size()},
          {"carsBoughtIds", carsBought_},
          {"carsFromRewards", carsFromRewards_},
          {"summaries", summaries_},
          {"doublingsTaken", doublingsTaken_},
          {"rewardsOffered", rewardsOffered_},
          {"rewardsTaken", rewardsTaken_},
          {"rewardsDeclined", rewardsOffered_ - rewardsTaken_},
          {"carsUnlocked", carsUnlocked_}});
  return doc;
}

}  // namespace app
