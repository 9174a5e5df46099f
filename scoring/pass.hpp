#pragma once
// The pass trigger at the end of the road: a car entering it is a pass,
// scored while a level runs (from LevelStarted to LevelTransitionStarted)
// for the cars spawned in that level; the idle traffic that was on the road
// before the start passes unscored.
#include <string>

#include "cars/component_subscriptions.hpp"
#include "cars/visual_hooks.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "level/level_cars.hpp"

struct LevelProgressAdded;

class Pass : public engine::Behaviour<Pass> {
 public:
  static constexpr bool kReusable = true;
  std::string winParticlesName = "WinParticles";  // authored child with the celebration

  bool IsLevel() const { return levelCars.IsLevel(); }

 protected:
  void Awake() override;
  void OnDestroy() override {
    subscriptions.Clear();
    levelCars.Stop();
  }
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void OnLevelProgressAdded(const LevelProgressAdded& e);

  InterfaceRef<ParticleEffect> winParticles;
  LevelCars levelCars;
  ComponentSubscriptions subscriptions;
};
