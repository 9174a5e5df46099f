#pragma once
// What happened to each car on the road, for the report: when it appeared,
// when the player swiped it out of its lane, which lane it drives in, and
// when a swiped car last came into each lane. From this a crash is put down
// to the player or to no action of the player:
//   - the player's, when a swiped car hit a car that was already on the road
//     at the swipe, or when cars crash in a lane a swiped car came into
//     shortly before (traffic braking for the merge);
//   - no action of the player otherwise (a car put into a swiped car's path
//     after the swipe, cars of one lane running into each other).
#include <vector>

#include "cars/component_subscriptions.hpp"
#include "engine/handle.hpp"

class Car;
class Lane;
struct CarDespawned;
struct CarSpawned;
struct CarSteerStarted;

namespace app {

class CarHistory {
 public:
  // How long traffic may still be braking for a merge.
  static constexpr double kMergeSeconds = 2.5;

  CarHistory();
  CarHistory(const CarHistory&) = delete;
  CarHistory& operator=(const CarHistory&) = delete;

  bool Steered(const Car* car) const;
  template <class F>
  void ForEachCar(F&& f) const {
    for (const Record& r : cars_)
      if (Car* c = r.car.Get()) f(*c);
  }
  // The cars of one crash (those reported in the same physics step).
  bool PlayerCaused(const std::vector<engine::Handle<Car>>& crashed, double now) const;

 private:
  struct Record {
    engine::Handle<Car> car;
    engine::Handle<Lane> lane;
    double spawned = 0;
    double steered = -1;  // game time the lane change started, -1 if none
  };
  struct LaneEntry {
    engine::Handle<Lane> lane;
    double lastSteerIn = -1;
  };
  void OnCarSpawned(const CarSpawned& e);
  void OnCarSteerStarted(const CarSteerStarted& e);
  void OnCarDespawned(const CarDespawned& e);
  const Record* Find(const Car* car) const;
  double LastSteerInto(const Lane* lane) const;

  std::vector<Record> cars_;
  std::vector<LaneEntry> lanes_;
  ComponentSubscriptions subscriptions_;
};

}  // namespace app
