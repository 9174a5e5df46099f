#pragma once
// Counts the scored passes of the running level against its required
// progress and completes the level a short while after the last one, in a
// routine on game time (Clock::Frame).
#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/routine.hpp"

struct CarPassed;
struct LevelStarted;

class LevelProgressManager : public engine::Behaviour<LevelProgressManager> {
 public:
  float levelFinishedDelay = 0.5f;  // authored

  int RequiredProgress() const { return requiredProgress; }
  int TotalProgress() const { return totalProgress; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnCarPassed(const CarPassed& e);
  void OnLevelStarted(const LevelStarted& e);
  void AddProgress(int progress);
  engine::Routine FinishLevel();

  int requiredProgress = 0;
  int totalProgress = 0;
  engine::RoutineId finishing;  // at most one pending finish per level
  ComponentSubscriptions subscriptions;
};
