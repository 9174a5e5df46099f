#pragma once
// A wobble about the z axis between -limit and +limit degrees on real time
// (Clock::UnscaledFrame), turning back on the frame it reaches a bound. Stop
// puts the object upright at once but keeps the angle and direction, so a
// later Play resumes the wobble where it was. While motion is reduced it
// holds the object upright.
#include "ui/panels/ui_animation.hpp"

class UIShakeAnimation : public engine::Behaviour<UIShakeAnimation, UIAnimation> {
 public:
  void Stop() override;
  void SetSpeed(float degreesPerSecond) { speed = degreesPerSecond; }
  void SetLimit(float degrees) { limit = degrees; }
  float CurrentRotation() const { return currentRotation; }
  float Direction() const { return direction; }

 protected:
  void Update() override;

 private:
  float speed = 0;
  float limit = 30;
  float direction = 1;
  float currentRotation = 0;
};
