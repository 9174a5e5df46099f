#pragma once
// A badge that pops each time it appears: when its object becomes active it
// scales from 0 to its full size with an OutBack overshoot, on real time
// (Clock::UnscaledFrame), so it pops while the level is paused too.
#include "engine/tween/tween_handle.hpp"
#include "ui/panels/ui_animation.hpp"

class UIPopInAnimation : public engine::Behaviour<UIPopInAnimation, UIAnimation> {
 public:
  UIPopInAnimation() = default;
  UIPopInAnimation(const UIPopInAnimation& other)
      : Behaviour(other), duration(other.duration), overshoot(other.overshoot) {}

  void Play() override;
  void Stop() override;
  void SetDuration(float seconds) { duration = seconds; }
  void SetOvershoot(float value) { overshoot = value; }

 protected:
  void OnEnable() override { Play(); }
  void OnDisable() override { Stop(); }
  void OnDestroy() override { sequence.Kill(); }

 private:
  float duration = 0.3f;
  float overshoot = 2.2f;
  engine::TweenSequence sequence;
};
