#pragma once
// The in-level overlay (the HUD): shown while a level is played, hidden on
// the last pass and at the end of the level, shown again after a revive.
#include "core/events/feedback_events.hpp"
#include "core/events/level_events.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"

class LevelPanel : public engine::Behaviour<LevelPanel, Panel> {
 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnLevelStarted(const LevelStarted&) { Show(true); }
  void OnLevelProgressAdded(const LevelProgressAdded& e) {
    if (e.TotalProgress == e.RequiredProgress) Hide(true);
  }
  void OnLevelFinished(const LevelFinished&) { Hide(true); }
  void OnReviveUsed(const ReviveUsed&) { Show(true); }
  Subscriptions subscriptions;
};
