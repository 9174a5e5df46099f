#pragma once
// The cars the spawner put on the road while the running level lasts (from
// LevelStarted to the next road or transition). Only they count towards the
// level, in its car budget and in its progress: the idle traffic that was
// already on the road when the player tapped Play is scenery, however long
// the player waited on the home screen. Kept from the bus; a car leaves the
// record when it is despawned, so a car handed out again later is new.
#include <vector>

#include "cars/component_subscriptions.hpp"
#include "engine/handle.hpp"

class Car;
struct CarDespawned;
struct CarSpawned;
struct LevelSpawned;
struct LevelStarted;
struct LevelTransitionStarted;

class LevelCars {
 public:
  LevelCars() = default;
  // A copy (a template's component instantiated) starts empty and silent,
  // and so does one assigned (a reused instance taking its template's fields).
  // A copy makes its room now, so that a copy made ahead (a pooled
  // instance) starts listening without allocating.
  LevelCars(const LevelCars& other) : subscriptions(other.subscriptions) { cars.reserve(kRoom); }
  LevelCars& operator=(const LevelCars&) {
    isLevel = false;
    cars.clear();
    subscriptions.Clear();
    return *this;
  }

  // The owner listens from its Awake to its OnDestroy.
  void Listen();
  void Stop() { subscriptions.Clear(); }

  bool IsLevel() const { return isLevel; }
  bool Contains(const Car* car) const;
  size_t Count() const { return cars.size(); }

 private:
  void OnLevelStarted(const LevelStarted&);
  void OnLevelSpawned(const LevelSpawned&) { End(); }
  void OnLevelTransitionStarted(const LevelTransitionStarted&) { End(); }
  void OnCarSpawned(const CarSpawned& e);
  void OnCarDespawned(const CarDespawned& e);
  void End();

  static constexpr size_t kRoom = 64;  // more than a level has on the road at once
  bool isLevel = false;
  std::vector<engine::Handle<Car>> cars;
  ComponentSubscriptions subscriptions;
};
