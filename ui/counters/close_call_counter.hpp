#pragma once
// The close calls of the level: one more for every lane change classed as a
// close call; 0 when a level starts.
#include "core/event_bus.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "core/events/car_events.hpp"
#include "core/events/level_events.hpp"
#include "ui/counters/counter.hpp"

class CloseCallCounter : public engine::Behaviour<CloseCallCounter, Counter> {
 protected:
  void OnCreated() override;
  void OnDestroyed() override { subscriptions.Clear(); }

 private:
  void OnCarSteerCompleted(const CarSteerCompleted& e) {
    if (e.SteerType == ::SteerType::CloseCall) Set(CurrentValue() + 1);
  }
  void OnLevelStarted(const LevelStarted&) { Initialize(0); }
  Subscriptions subscriptions;
};
