#pragma once
// An animated bar: Set slides the slider from the value shown to the new one
// and then runs OnAnimationFinished; Initialize shows a value at once. A
// Counter on the object or below it shows the value truncated to an
// integer. The slide runs on real time (Clock::UnscaledFrame).
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/tween/tween_handle.hpp"
#include "ui/counters/counter.hpp"
#include "ui/widgets/widget_slider.hpp"

class ProgressBar : public engine::Behaviour<ProgressBar> {
 public:
  ProgressBar() = default;
  ProgressBar(const ProgressBar& other) : Behaviour(other), animationDuration(other.animationDuration) {}

  void Initialize(float newValue = 0);
  void Set(float newValue);

  float CurrentValue() const { return currentValue; }
  float AnimatedValue() const { return animatedValue; }
  void SetAnimationDuration(float seconds) { animationDuration = seconds; }

 protected:
  void Awake() override { OnCreated(); }
  void OnDestroy() override { OnDestroyed(); }
  virtual void OnCreated();
  virtual void OnDestroyed() {}
  // After every slide, and after a Set that needed none.
  virtual void OnAnimationFinished() {}

 private:
  void ShowValue(float value);

  float animationDuration = 0.5f;
  engine::Handle<WidgetSlider> slider;
  engine::Handle<Counter> counter;
  engine::TweenSequence animationSequence;
  float animatedValue = 0;
  float currentValue = 0;
};
