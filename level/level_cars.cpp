/*
 * Records the cars spawned during a level by following bus events. LevelStarted empties the record
 * and opens it, LevelSpawned and LevelTransitionStarted empty and close it, and spawns are added
 * only while it is open.
 */
#include "level/level_cars.hpp"

#include <algorithm>

#include "cars/car.hpp"
#include "core/events/car_events.hpp"
#include "core/events/level_events.hpp"

void LevelCars::Listen() {
  // Has no effect on a copy, which made this room already.
  cars.reserve(kRoom);
  subscriptions.Add(LevelStarted::Subscribe<&LevelCars::OnLevelStarted>(this));
  subscriptions.Add(LevelSpawned::Subscribe<&LevelCars::OnLevelSpawned>(this));
  subscriptions.Add(LevelTransitionStarted::Subscribe<&LevelCars::OnLevelTransitionStarted>(this));
  subscriptions.Add(CarSpawned::Subscribe<&LevelCars::OnCarSpawned>(this));
  subscriptions.Add(CarDespawned::Subscribe<&LevelCars::OnCarDespawned>(this));
}

bool LevelCars::Contains(const Car* car) const {
  return car && std::find(cars.begin(), cars.end(), car) != cars.end();
}

void LevelCars::OnLevelStarted(const LevelStarted&) {
  cars.clear();
  isLevel = true;
}

void LevelCars::End() {
  cars.clear();
  isLevel = false;
}

void LevelCars::OnCarSpawned(const CarSpawned& e) {
  if (isLevel && e.Car) cars.push_back(e.Car);
}

void LevelCars::OnCarDespawned(const CarDespawned& e) {
  // Handles whose car no longer exists go too, so they cannot linger in Count().
  std::erase_if(cars, [&](const engine::Handle<Car>& c) { return c == e.Car || !c.IsAlive(); });
}
