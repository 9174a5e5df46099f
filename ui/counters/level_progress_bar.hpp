#pragma once
// The level's progress: the share of the required passes made so far.
#include "core/event_bus.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "core/events/level_events.hpp"
#include "ui/counters/progress_bar.hpp"

class LevelProgressBar : public engine::Behaviour<LevelProgressBar, ProgressBar> {
 protected:
  void OnCreated() override;
  void OnDestroyed() override { subscriptions.Clear(); }

 private:
  void OnLevelStarted(const LevelStarted& e) {
    requiredProgress = e.RequiredProgress;
    Initialize(0);
  }
  // A level without required passes reads as full rather than dividing by 0.
  void OnLevelProgressAdded(const LevelProgressAdded& e) {
    Set(requiredProgress > 0 ? static_cast<float>(e.TotalProgress) / static_cast<float>(requiredProgress) : 1.0f);
  }
  int requiredProgress = 0;
  Subscriptions subscriptions;
};
