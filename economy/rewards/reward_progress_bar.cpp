/*
 * Feeds the stored reward progress to the bar, once at Start and again on every savable change,
 * whichever value changed. The shake is decided when a slide ends, from the stored value rather
 * than the drawn one.
 */
#include "economy/rewards/reward_progress_bar.hpp"

#include "economy/summary/currency_conversion.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

namespace {
int32_t StoredProgress() { return GameState::Default().Get<RewardProgressSavable>().Value(); }
}  // namespace

void RewardProgressBar::OnCreated() {
  ProgressBar::OnCreated();
  subscriptions.Add(SavableChanged::Subscribe<&RewardProgressBar::OnSavableChanged>(this));
}

void RewardProgressBar::Start() { Initialize(static_cast<float>(StoredProgress())); }

void RewardProgressBar::OnSavableChanged(const SavableChanged&) { Set(static_cast<float>(StoredProgress())); }

void RewardProgressBar::OnAnimationFinished() {
  UIAnimation* shake = shakeAnimation.Get();
  if (!shake) return;
  // AddRewardProgress stops at exactly 100, so 90 plus a gain of 25 is stored as 100 and counts as
  // full here.
  if (StoredProgress() == MaxRewardProgress)
    shake->Play();
  else
    shake->Stop();
}
