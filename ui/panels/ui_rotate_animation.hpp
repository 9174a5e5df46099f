#pragma once
// An endless spin about the z axis on real time (Clock::UnscaledFrame).
#include "ui/panels/ui_animation.hpp"

class UIRotateAnimation : public engine::Behaviour<UIRotateAnimation, UIAnimation> {
 public:
  void SetSpeed(float degreesPerSecond) { speed = degreesPerSecond; }
  float CurrentRotation() const { return currentRotation; }

 protected:
  void Update() override;

 private:
  float speed = 0;
  float currentRotation = 0;
};
