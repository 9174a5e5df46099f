#pragma once
// The reward progress bar: follows RewardProgressSavable and wobbles while it
// is full (its shake animation plays from the end of a slide that stops at
// 100 until a slide stops below it).
#include "core/events/service_events.hpp"
#include "engine/handle.hpp"
#include "ui/counters/progress_bar.hpp"
#include "ui/panels/ui_animation.hpp"
#include "ui/widgets/subscriptions.hpp"

class RewardProgressBar : public engine::Behaviour<RewardProgressBar, ProgressBar> {
 public:
  RewardProgressBar() = default;
  RewardProgressBar(const RewardProgressBar& other) : Behaviour(other), shakeAnimation(other.shakeAnimation) {}

  void SetShakeAnimation(UIAnimation* animation) { shakeAnimation = animation; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override { subscriptions.Clear(); }
  void Start() override;
  void OnAnimationFinished() override;

 private:
  void OnSavableChanged(const SavableChanged&);

  engine::Handle<UIAnimation> shakeAnimation;
  Subscriptions subscriptions;
};
