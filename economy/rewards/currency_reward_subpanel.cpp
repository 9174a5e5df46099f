/*
 * Pays a fixed sum into the saved wallet at the claim, then plays the currency animation and
 * reports completion after a pause. The payment comes before the sequence, so it does not depend
 * on the animation reaching its end.
 */
#include "economy/rewards/currency_reward_subpanel.hpp"

#include "engine/tween/tweens.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/saturating.hpp"

void CurrencyRewardSubpanel::Initialize() {
  if (Counter* counter = currencyCounter.Get()) counter->Set(currencyRewardCount);
}

void CurrencyRewardSubpanel::Claim(ClaimCallback onComplete) {
  // A negative authored amount is a content error; it never takes currency away.
  AddSaturating(GameState::Default().Get<CurrencySavable>(), currencyRewardCount > 0 ? currencyRewardCount : 0);
  if (animationSequence.IsActive()) animationSequence.Kill();
  animationSequence = engine::Tweens::Sequence()
                          .SetUpdate(AnimationClock)
                          .SetTarget(*this)
                          .AppendCallback([this] {
                            // A panel without a currency animation still waits out the interval
                            // and completes.
                            if (UIAnimation* animation = currencyAnimation.Get()) animation->Play();
                          })
                          .AppendInterval(RewardAnimationDuration)
                          .AppendCallback([done = std::move(onComplete)] {
                            if (done) done();
                          });
}
