#pragma once
// Whether a lane change squeezes the steering car into a tight but free gap
// of the destination lane: every car of that lane is predicted, relative to
// the steering car, at the end of the slide; the boxes must not overlap but
// must come within the margin of each other along the road.
#include "engine/physics/bounds.hpp"

class Car;
class Lane;

class CloseCallUtils {
 public:
  static constexpr float DefaultMargin = 2;

  static bool IsCloseCall(const Car& steeringCar, const Lane& lane, float steerDuration, float margin = DefaultMargin);
  // The box test on its own: S is moved sideways onto O's lane first.
  static bool IsCloseCall(const engine::Bounds& steeringCarBounds, const engine::Bounds& otherCarBounds, float margin);
  // Mean of the multiplied and the unmultiplied speed.
  static float CalculateAverageSpeed(const Car& car);
  static float CalculateDistanceDelta(const Car& steeringCar, const Car& otherCar, float steerDuration);
  // The car's collider box with its centre moved back by zOffset.
  static engine::Bounds CalculateBounds(const Car& car, float zOffset = 0);
};
