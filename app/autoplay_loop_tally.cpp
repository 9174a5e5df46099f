#include "app/autoplay_loop_tally.hpp"

#include "core/events/all.hpp"
#include "economy/rewards/reward_panel.hpp"
#include "economy/summary/level_summary_panel.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

namespace app {
namespace {
int64_t Currency() { return GameState::Default().Get<CurrencySavable>().Value(); }
}  // namespace

LoopTally::LoopTally() {
  subscriptions_.Add(LevelStarted::Subscribe([this](const LevelStarted&) {
    if (!currencyAtStart_) currencyAtStart_ = Currency();
  }));
  subscriptions_.Add(ReviveUsed::Subscribe([this](const ReviveUsed&) { ++revivesUsed_; }));
  subscriptions_.Add(LevelSummaryStarted::Subscribe([this](const LevelSummaryStarted&) { ++summaries_; }));
  subscriptions_.Add(RewardPanelRequested::Subscribe([this](const RewardPanelRequested&) { ++rewardsOffered_; }));
  subscriptions_.Add(CollectibleUnlocked::Subscribe([this](const CollectibleUnlocked&) { ++carsUnlocked_; }));
  subscriptions_.Add(AdFinished::Subscribe<&LoopTally::OnAdFinished>(this));
  subscriptions_.Add(LevelFinished::Subscribe([this](const LevelFinished&) { awaitingHome_ = true; }));
  subscriptions_.Add(ReviveUsed::Subscribe([this](const ReviveUsed&) { awaitingHome_ = false; }));
  subscriptions_.Add(
      LevelTransitionFinished::Subscribe([this](const LevelTransitionFinished&) { awaitingHome_ = false; }));
}

void LoopTally::OnAdFinished(const AdFinished& e) {
  if (e.AdType != AdType::Rewarded || e.AdResult != AdResult::Watched) return;
  if (e.SourceId == LevelSummaryPanel::AdSourceId) ++doublingsTaken_;
  if (e.SourceId == RewardPanel::AdSourceId) ++rewardsTaken_;
}

nlohmann::json LoopTally::ToJson() const {
  nlohmann::json doc = {{"currency", nullptr}, {"currencyEarned", 0}, {"rewardProgress", nullptr}};
  if (currencyAtStart_) {
    const int64_t now = Currency();
    doc = {{"currency", now},
           {"currencyEarned", now - *currencyAtStart_},
           {"rewardProgress", GameState::Default().Get<RewardProgressSavable>().Value()}};
  }
  doc.update(nlohmann::json{{"revivesUsed", revivesUsed_},
          {"summaries", summaries_},
          {"doublingsTaken", doublingsTaken_},
          {"rewardsOffered", rewardsOffered_},
          {"rewardsTaken", rewardsTaken_},
          {"rewardsDeclined", rewardsOffered_ - rewardsTaken_},
          {"carsUnlocked", carsUnlocked_}});
  return doc;
}

}  // namespace app
