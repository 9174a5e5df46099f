#pragma once
// An animated number: Set counts from the number shown to the new one with a
// short pulse of the text (no pulse while motion is reduced); Initialize shows a value at once. The display
// format is the localization of the label's authored text (the text is the
// key), looked up on creation and again at each language change. The count runs on real time
// (Clock::UnscaledFrame), so it keeps going while a level is paused.
#include <string>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/text.hpp"
#include "localization/localized_format.hpp"

class Counter : public engine::Behaviour<Counter> {
 public:
  static constexpr float ScaleDuration = 0.15f;
  static constexpr float PulseScale = 1.1f;

  Counter() = default;
  Counter(const Counter& other) : Behaviour(other), animationDuration(other.animationDuration) {}

  void Initialize(int newValue = 0);
  void Set(int newValue);

  int CurrentValue() const { return currentValue; }
  int AnimatedValue() const { return animatedValue; }
  bool IsCounting() const { return animationSequence.IsActive(); }
  void SetAnimationDuration(float seconds) { animationDuration = seconds; }

 protected:
  void Awake() override { OnCreated(); }
  void OnDestroy() override {
    format.Unbind();
    OnDestroyed();
  }
  // Finds the label and its format; derived counters subscribe after it.
  virtual void OnCreated();
  virtual void OnDestroyed() {}

 private:
  void UpdateValue(int value);

  float animationDuration = 0.5f;
  engine::Handle<engine::Text> counter;
  LocalizedFormat format;
  std::string shownText;  // the label's text is formatted here, in reused storage
  engine::TweenSequence animationSequence;
  int animatedValue = 0;
  int currentValue = 0;
};
