#include "scoring/close_call_utils.hpp"

#include <vector>

#include "cars/car.hpp"
#include "cars/car_movement.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "level/lane.hpp"

namespace {
// The cars of the lane being judged, kept: made with the program, with room
// for more cars than a lane holds, so that no swipe allocates for them (the
// first close-call check may come many levels in). Cars live on the game's
// thread only.
std::vector<Car*> laneCars = [] {
  std::vector<Car*> kept;
  kept.reserve(64);
  return kept;
}();
std::vector<Car*>& LaneCars() { return laneCars; }
}  // namespace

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
  b.center.z -= zOffset;
  return b;
}

bool CloseCallUtils::IsCloseCall(const engine::Bounds& s, const engine::Bounds& o, float margin) {
  engine::Bounds moved = s;
  moved.center.x = o.center.x;
  if (moved.Intersects(o)) return false;
  engine::Bounds widened = moved;
  widened.extents.z += margin;
  return widened.Intersects(o);
}

bool CloseCallUtils::IsCloseCall(const Car& steeringCar, const Lane& lane, float steerDuration, float margin) {
  std::vector<Car*>& cars = LaneCars();
  lane.CollectCars(cars);
  const engine::Bounds s = CalculateBounds(steeringCar, 0);
  const float a = CalculateAverageSpeed(steeringCar);
  bool result = false;
  for (const Car* c : cars) {
    if (c == &steeringCar) continue;
    const float b = CalculateAverageSpeed(*c);
    const engine::Bounds o = CalculateBounds(*c, (a - b) * steerDuration);
    if (!result) result = IsCloseCall(s, o, margin);
  }
  return result;
}
