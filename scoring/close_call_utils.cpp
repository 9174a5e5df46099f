/*
 * The lane-level test turns each car's average speed into a shift along z and hands the shifted
 * boxes to the box-level test, which works from bounds alone. Nothing is kept between calls, so
 * the answer follows from the cars' positions and speeds at that moment.
 */
#include "scoring/close_call_utils.hpp"

#include <vector>

#include "cars/car.hpp"
#include "cars/car_movement.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "level/lane.hpp"

float CloseCallUtils::CalculateAverageSpeed(const Car& car) {
  const CarMovement* movement = car.GetComponent<CarMovement>();
  return movement ? (movement->MultipliedSpeed() + movement->Speed()) * 0.5f : 0;
}

float CloseCallUtils::CalculateDistanceDelta(const Car& steeringCar, const Car& otherCar, float steerDuration) {
  return (CalculateAverageSpeed(steeringCar) - CalculateAverageSpeed(otherCar)) * steerDuration;
}

engine::Bounds CloseCallUtils::CalculateBounds(const Car& car, float zOffset) {
  const engine::Collider* collider = car.GetComponent<engine::Collider>();
  engine::Bounds b = collider ? collider->WorldBounds() : engine::Bounds{car.transform().Position(), {}};
  // With average speeds 10 and 6 over 0.5 s the offset is 2, so the other car's box drops back by
  // 2 while the steering car's stays put.
  b.center.z -= zOffset;
  return b;
}

bool CloseCallUtils::IsCloseCall(const engine::Bounds& s, const engine::Bounds& o, float margin) {
  engine::Bounds moved = s;
  moved.center.x = o.center.x;
  if (moved.Intersects(o)) return false;
  engine::Bounds widened = moved;
  // The box grows at both ends, so a car ahead and a car behind count alike.
  widened.extents.z += margin;
  return widened.Intersects(o);
}

bool CloseCallUtils::IsCloseCall(const Car& steeringCar, const Lane& lane, float steerDuration, float margin) {
  const engine::Bounds s = CalculateBounds(steeringCar, 0);
  const float a = CalculateAverageSpeed(steeringCar);
  bool result = false;
  lane.ForEachCar([&](const Car& c) {
    if (&c == &steeringCar) return;
    const float b = CalculateAverageSpeed(c);
    const engine::Bounds o = CalculateBounds(c, (a - b) * steerDuration);
    if (!result) result = IsCloseCall(s, o, margin);
  });
  return result;
}
