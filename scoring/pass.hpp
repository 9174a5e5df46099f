#pragma once
// The pass trigger at the end of the road: a car entering it is a pass,
// scored while a level runs (from LevelStarted to LevelTransitionStarted).
#include <string>

#include "cars/component_subscriptions.hpp"
#include "cars/visual_hooks.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

struct LevelStarted;
struct LevelProgressAdded;
struct LevelTransitionStarted;

class Pass : public engine::Behaviour<Pass> {
 public:
  std::string winParticlesName = "WinParticles";  // authored child with the celebration

  bool IsLevel() const { return isLevel; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void OnLevelStarted(const LevelStarted&) { isLevel = true; }
  void OnLevelTransitionStarted(const LevelTransitionStarted&) { isLevel = false; }
  void OnLevelProgressAdded(const LevelProgressAdded& e);

  InterfaceRef<ParticleEffect> winParticles;
  bool isLevel = false;
  ComponentSubscriptions subscriptions;
};
