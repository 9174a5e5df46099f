#pragma once
// Stands in for the screens that end a level until they exist: the crash
// resolution and revive panel (a crash fails the level; a failed level is
// paused and the revive is declined) and the level summary (a completed
// level is paused, advances the saved level index and ends its summary).
// The screens do everything else: the transition cover, the home screen,
// the rating prompt. Its waits are game time (Clock::Frame); pausing does
// not stop them, as it does not stop the interface.
#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/routine.hpp"

struct LevelStarted;
struct LevelFinished;
struct CarCrashed;

namespace app {

class LevelOutcomeStandIn : public engine::Behaviour<LevelOutcomeStandIn> {
 public:
  float summarySeconds = 1.0f;  // a completed level's summary on screen
  float reviveSeconds = 1.0f;   // the revive offer on screen before it is declined

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnLevelStarted(const LevelStarted&);
  void OnLevelFinished(const LevelFinished& e);
  void OnCarCrashed(const CarCrashed&);
  engine::Routine EndSummary();
  engine::Routine DeclineRevive();

  bool inLevel = false;
  engine::RoutineId routine;
  ComponentSubscriptions subscriptions;
};

}  // namespace app
