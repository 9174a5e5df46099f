#include "level/lane.hpp"

#include <algorithm>

#include "cars/car.hpp"
#include "cars/obstacle.hpp"
#include "core/events/car_events.hpp"
#include "engine/game_object.hpp"
#include "engine/time.hpp"

Lane::Lane() {
  controlledCars.reserve(kRoom);
  spawnTimes.reserve(kRoom);
  otherCars.reserve(kRoom);
}

void Lane::Awake() {
  obstacle = gameObject().GetComponentInChildren<Obstacle>(true);
  subscriptions.Add(CarSpawned::Subscribe<&Lane::OnCarSpawned>(this));
  subscriptions.Add(CarSteerStarted::Subscribe<&Lane::OnCarSteerStarted>(this));
  subscriptions.Add(CarDespawned::Subscribe<&Lane::OnCarDespawned>(this));
}

void Lane::CollectCars(std::vector<Car*>& out) const {
  out.clear();
  if (out.capacity() < kRoom) out.reserve(kRoom);
  ForEachCar([&](Car& c) { out.push_back(&c); });
}

bool Lane::ListedBefore(const Car* car, size_t otherIndex) const {
  for (const auto& queued : controlledCars)
    if (queued.Get() == car) return true;
  for (size_t i = 0; i < otherIndex && i < otherCars.size(); ++i)
    if (otherCars[i].Get() == car) return true;
  return false;
}

std::vector<Car*> Lane::Cars() const {
  std::vector<Car*> out;
  CollectCars(out);
  return out;
}

Car* Lane::ControlledCar() const { return controlledCars.empty() ? nullptr : controlledCars.front().Get(); }

bool Lane::IsHead(const engine::Handle<Car>& car) const {
  return !controlledCars.empty() && controlledCars.front() == car;
}

void Lane::Enqueue(engine::Handle<Car> car) {
  controlledCars.push_back(std::move(car));
  spawnTimes.push_back(engine::Time::GameTime());
  if (controlledCars.size() == 1) OfferControl();
}

void Lane::OfferControl() {
  StopRoutine(pendingControl);
  const float wait = newCarControlDelay - static_cast<float>(engine::Time::GameTime() - spawnTimes.front());
  if (wait <= 0)
    CarControlGained::Invoke(CarControlGained(controlledCars.front()));
  else
    pendingControl = StartRoutine(GiveControlLater(controlledCars.front(), wait));
}

engine::Routine Lane::GiveControlLater(engine::Handle<Car> car, float wait) {
  co_await engine::WaitSeconds(wait);
  if (IsHead(car)) CarControlGained::Invoke(CarControlGained(car));
}

// Control passes to the oldest queued car that still exists: a queued car
// destroyed behind the head (its handle empty) must not hold the lane's
// control for ever, so it is skipped and dropped here.
void Lane::Dequeue() {
  StopRoutine(pendingControl);
  size_t gone = 1;
  while (gone < controlledCars.size() && !controlledCars[gone].IsAlive()) ++gone;
  controlledCars.erase(controlledCars.begin(), controlledCars.begin() + static_cast<std::ptrdiff_t>(gone));
  spawnTimes.erase(spawnTimes.begin(), spawnTimes.begin() + static_cast<std::ptrdiff_t>(gone));
  if (!controlledCars.empty()) OfferControl();
}

void Lane::OnCarSpawned(const CarSpawned& e) {
  if (e.Lane != this) return;
  if (CanSteer())
    Enqueue(e.Car);
  else
    otherCars.push_back(e.Car);
}

void Lane::OnCarSteerStarted(const CarSteerStarted& e) {
  if (IsHead(e.Car)) {
    Dequeue();
    return;
  }
  if (e.DestinationLane == this) otherCars.push_back(e.Car);
}

// A queued car that is not at the head and is despawned leaves the queue
// too, so that the cars behind it are not held up by a car that is gone.
void Lane::OnCarDespawned(const CarDespawned& e) {
  if (IsHead(e.Car)) {
    Dequeue();
  } else {
    auto queued = std::find(controlledCars.begin(), controlledCars.end(), e.Car);
    if (queued != controlledCars.end()) {
      spawnTimes.erase(spawnTimes.begin() + (queued - controlledCars.begin()));
      controlledCars.erase(queued);
    }
  }
  std::erase(otherCars, e.Car);
}
