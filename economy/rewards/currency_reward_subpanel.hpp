#pragma once
// Offers a fixed sum of currency; always eligible, so it is the reward
// panel's last fallback.
#include <cstdint>

#include "economy/rewards/reward_subpanel.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/tween/tween_handle.hpp"
#include "ui/counters/counter.hpp"
#include "ui/panels/ui_animation.hpp"

class CurrencyRewardSubpanel : public engine::Behaviour<CurrencyRewardSubpanel, RewardSubpanel> {
 public:
  // Between the payment and onComplete, on Panel::AnimationClock.
  static constexpr float RewardAnimationDuration = 2;

  CurrencyRewardSubpanel() = default;
  CurrencyRewardSubpanel(const CurrencyRewardSubpanel& other)
      : Behaviour(other),
        currencyRewardCount(other.currencyRewardCount),
        currencyCounter(other.currencyCounter),
        currencyAnimation(other.currencyAnimation) {}

  bool IsEligible() override { return true; }
  void Initialize() override;
  void Claim(ClaimCallback onComplete) override;

  // Authored settings and references.
  void SetCurrencyRewardCount(int32_t count) { currencyRewardCount = count; }
  int32_t CurrencyRewardCount() const { return currencyRewardCount; }
  void SetCurrencyCounter(Counter* counter) { currencyCounter = counter; }
  void SetCurrencyAnimation(UIAnimation* animation) { currencyAnimation = animation; }

 private:
  int32_t currencyRewardCount = 1000;
  engine::Handle<Counter> currencyCounter;
  engine::Handle<UIAnimation> currencyAnimation;
  engine::TweenSequence animationSequence;
};
