#include "app/autoplay_loop.hpp"

#include "app/interface_player.hpp"
#include "core/events/all.hpp"
#include "economy/rewards/reward_panel.hpp"
#include "economy/summary/level_summary_panel.hpp"
#include "scoring/revive/revive_panel.hpp"

namespace app {

void LoopPlayer::SetLoop(const LevelLoopObjects& objects) {
  revive = objects.reviveButton;
  declineRevive = objects.declineReviveButton;
  multiply = objects.multiplyCurrencyButton;
  declineCurrency = objects.declineCurrencyButton;
  claim = objects.claimRewardButton;
  declineReward = objects.declineRewardButton;
  adClose = objects.adCloseButton;
  fakeAdWatched = objects.fakeAdWatchedButton;
}

void LoopPlayer::Awake() {
  subscriptions.Add(LevelStartRequested::Subscribe([this](const LevelStartRequested&) {
    reviveTaps = 0;
    revived = false;
  }));
  subscriptions.Add(ReviveUsed::Subscribe([this](const ReviveUsed&) { revived = true; }));
  subscriptions.Add(AdRequested::Subscribe<&LoopPlayer::OnAdRequested>(this));
  subscriptions.Add(LevelSummaryStarted::Subscribe([this](const LevelSummaryStarted&) { takeDouble = coin.Chance(doubleChance); }));
  subscriptions.Add(RewardPanelRequested::Subscribe([this](const RewardPanelRequested&) { takeReward = coin.Chance(claimChance); }));
}

void LoopPlayer::OnAdRequested(const AdRequested& e) {
  // One try each: an ad that was not ready leaves the player to continue.
  if (e.SourceId == RevivePanel::AdSourceId) ++reviveTaps;
  if (e.SourceId == LevelSummaryPanel::AdSourceId) takeDouble = false;
  if (e.SourceId == RewardPanel::AdSourceId) takeReward = false;
}

// The ad on screen first: nothing else can be tapped under it (a developer's
// fake ad is answered as a watched one). A choice whose button is not usable
// yet (the decline buttons come late) waits for it.
engine::Button* LoopPlayer::Choose() const {
  auto usable = [](const engine::Handle<engine::Button>& b) { return InterfacePlayer::OnScreen(b.Get()); };
  if (usable(adClose)) return adClose.Get();
  if (usable(fakeAdWatched)) return fakeAdWatched.Get();
  if (usable(revive) || usable(declineRevive)) {
    if (!revived && reviveTaps < reviveAttempts) return usable(revive) ? revive.Get() : nullptr;
    return usable(declineRevive) ? declineRevive.Get() : nullptr;
  }
  if (usable(multiply) || usable(declineCurrency)) {
    if (takeDouble) return usable(multiply) ? multiply.Get() : nullptr;
    return usable(declineCurrency) ? declineCurrency.Get() : nullptr;
  }
  if (usable(claim) || usable(declineReward)) {
    if (takeReward) return usable(claim) ? claim.Get() : nullptr;
    return usable(declineReward) ? declineReward.Get() : nullptr;
  }
  return nullptr;
}

}  // namespace app
