#pragma once
// Removing cars: the despawn trigger beyond the end of the road destroys
// every car that enters it, and every car removes itself when a level
// transition begins. A car announces its removal once, whatever caused it.
#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

class Car;

struct LevelTransitionStarted;

class Despawner : public engine::Behaviour<Despawner> {
 public:
  static constexpr bool kReusable = true;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

class CarDespawner : public engine::Behaviour<CarDespawner> {
 public:
  static constexpr bool kReusable = true;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLevelTransitionStarted(const LevelTransitionStarted&);
  engine::Handle<Car> car;  // found on creation: a destroyed object lists no components
  ComponentSubscriptions subscriptions;
};
