/*
 * Keeps one record per car and one entry per lane, filled from the spawn, steer and despawn events
 * and stamped with game time, and judges crashes from them. The handlers write cars_ and lanes_;
 * PlayerCaused reads them through Find and LastSteerInto. A time of -1 means no swipe, so readers
 * test for zero or more.
 */
#include "app/car_history.hpp"

#include <algorithm>

#include "cars/car.hpp"
#include "core/events/car_events.hpp"
#include "engine/time.hpp"
#include "level/lane.hpp"

namespace app {

CarHistory::CarHistory() {
  cars_.reserve(64);
  lanes_.reserve(16);
  subscriptions_.Add(CarSpawned::Subscribe<&CarHistory::OnCarSpawned>(this));
  subscriptions_.Add(CarSteerStarted::Subscribe<&CarHistory::OnCarSteerStarted>(this));
  subscriptions_.Add(CarDespawned::Subscribe<&CarHistory::OnCarDespawned>(this));
}

void CarHistory::OnCarSpawned(const CarSpawned& e) {
  if (e.Car) cars_.push_back({e.Car, e.Lane, engine::Time::GameTime(), -1});
}

void CarHistory::OnCarSteerStarted(const CarSteerStarted& e) {
  const double now = engine::Time::GameTime();
  for (Record& r : cars_)
    if (r.car == e.Car) {
      r.steered = now;
      r.lane = e.DestinationLane;
    }
  // Dead lanes are dropped before the search, so they do not pile up and the iterator found next
  // stays valid.
  std::erase_if(lanes_, [](const LaneEntry& l) { return !l.lane.IsAlive(); });
  auto it = std::find_if(lanes_.begin(), lanes_.end(), [&](const LaneEntry& l) { return l.lane == e.DestinationLane; });
  if (it == lanes_.end()) lanes_.push_back({e.DestinationLane, now});
  else it->lastSteerIn = now;
}

void CarHistory::OnCarDespawned(const CarDespawned& e) {
  std::erase_if(cars_, [&](const Record& r) { return r.car == e.Car || !r.car.IsAlive(); });
}

const CarHistory::Record* CarHistory::Find(const Car* car) const {
  for (const Record& r : cars_)
    if (r.car == car) return &r;
  return nullptr;
}

double CarHistory::LastSteerInto(const Lane* lane) const {
  for (const LaneEntry& l : lanes_)
    if (l.lane == lane) return l.lastSteerIn;
  return -1;
}

bool CarHistory::Steered(const Car* car) const {
  const Record* r = Find(car);
  return r && r->steered >= 0;
}

// A swiped car makes the crash the player's when it is the sole car listed, or when another
// recorded car had spawned by its swipe. Swiped at 10.0, it counts with a car spawned at 9.0 but
// not with one at 10.5.
bool CarHistory::PlayerCaused(const std::vector<engine::Handle<Car>>& crashed, double now) const {
  bool anySteered = false;
  for (const auto& s : crashed) {
    const Record* swiped = Find(s.Get());
    if (!swiped || swiped->steered < 0) continue;
    anySteered = true;
    if (crashed.size() == 1) return true;
    for (const auto& o : crashed) {
      const Record* other = Find(o.Get());
      if (other && other != swiped && other->spawned <= swiped->steered) return true;
    }
  }
  if (anySteered) return false;  // the swiped car was run into by one that came after the swipe
  for (const auto& c : crashed)
    if (const Record* r = Find(c.Get())) {
      // The -1 has to be ruled out first: at game time 1.0 the difference would be 2.0, within
      // kMergeSeconds, though nothing merged.
      const double merged = LastSteerInto(r->lane.Get());
      if (merged >= 0 && now - merged <= kMergeSeconds) return true;
    }
  return false;
}

}  // namespace app
