#pragma once
// Stands in for the screens until they exist: the saved level starts at
// launch, and once a level has finished the next one (or the same one, after
// a failure) starts behind a short pause; a completed level advances the
// saved index. It also stands in for the crash panel: the first crash of a
// level fails it. Its waits are game time (Clock::Frame). Delete it when the
// screens and the crash panel take over.
#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/routine.hpp"

struct LevelStarted;
struct LevelFinished;
struct CarCrashed;

namespace app {

class LevelDriver : public engine::Behaviour<LevelDriver> {
 public:
  float startDelay = 0.5f;      // seconds from a built road to its level start
  float nextLevelPause = 1.5f;  // seconds from a finish to the next road

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnLevelStarted(const LevelStarted&);
  void OnLevelFinished(const LevelFinished& e);
  void OnCarCrashed(const CarCrashed&);
  engine::Routine StartLevel(float delay);
  engine::Routine NextLevel();

  bool inLevel = false;
  bool finished = false;
  engine::RoutineId routine;
  ComponentSubscriptions subscriptions;
};

}  // namespace app
