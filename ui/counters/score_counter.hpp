#pragma once
// The level score: counts up to every new total and starts at 0 with a level.
#include "core/event_bus.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "core/events/level_events.hpp"
#include "core/events/scoring_events.hpp"
#include "ui/counters/counter.hpp"

class ScoreCounter : public engine::Behaviour<ScoreCounter, Counter> {
 protected:
  void OnCreated() override;
  void OnDestroyed() override { subscriptions.Clear(); }

 private:
  void OnScoreAdded(const ScoreAdded& e) { Set(e.TotalScore); }
  void OnLevelStarted(const LevelStarted&) { Initialize(0); }
  Subscriptions subscriptions;
};
