#pragma once
// A lane of the layout; its position is where its cars appear. A lane
// closed ahead by a fixed obstacle can steer: its cars queue and it hands
// control to them one at a time, oldest first. The lane keeps its own record
// of its cars from their spawn, steering and despawn events.
#include <vector>

#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/reserved_vector.hpp"
#include "engine/routine.hpp"

class Car;
class Obstacle;
struct CarSpawned;
struct CarSteerStarted;
struct CarDespawned;

class Lane : public engine::Behaviour<Lane> {
 public:
  static constexpr bool kReusable = true;
  // Authored: a car holds control no sooner than this long after it
  // appeared, so that a swipe the player began for another car before this
  // one came into sight at the spawn line does not move it too.
  float newCarControlDelay = 0;

  // More cars than a lane ever holds at once: its lists have this room from
  // the start, and so does a list CollectCars fills.
  static constexpr size_t kRoom = 24;

  Lane();

  bool CanSteer() const { return obstacle.WasSet(); }
  // The queued cars in queue order, then the others; each once. Destroyed
  // cars are left out.
  std::vector<Car*> Cars() const;
  // Fills out (cleared first) like Cars(), without allocating once it has grown.
  void CollectCars(std::vector<Car*>& out) const;
  // Visits the cars in the order Cars() lists them, without a list.
  template <class F>
  void ForEachCar(F&& visit) const {
    for (const auto& car : controlledCars)
      if (Car* c = car.Get()) visit(*c);
    for (size_t i = 0; i < otherCars.size(); ++i)
      if (Car* c = otherCars[i].Get(); c && !ListedBefore(c, i)) visit(*c);
  }
  // The car that holds this lane's control, or null.
  Car* ControlledCar() const;
  Obstacle* GetObstacle() const { return obstacle.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnCarSpawned(const CarSpawned& e);
  void OnCarSteerStarted(const CarSteerStarted& e);
  void OnCarDespawned(const CarDespawned& e);
  void Enqueue(engine::Handle<Car> car);
  void Dequeue();
  // Gives control to the head now, or once it has been on the road long enough.
  void OfferControl();
  engine::Routine GiveControlLater(engine::Handle<Car> car, float wait);
  bool IsHead(const engine::Handle<Car>& car) const;
  // Whether the car is queued or among the first `otherIndex` other cars.
  bool ListedBefore(const Car* car, size_t otherIndex) const;

  // Short lists, head first; a copy (a layout's instance) starts with the
  // room its template made, so that the cars of a level are recorded
  // without allocating.
  engine::ReservedVector<engine::Handle<Car>> controlledCars;
  engine::ReservedVector<double> spawnTimes;  // game time each queued car appeared, beside controlledCars
  engine::RoutineId pendingControl;
  engine::ReservedVector<engine::Handle<Car>> otherCars;
  engine::Handle<Obstacle> obstacle;
  ComponentSubscriptions subscriptions;
};
