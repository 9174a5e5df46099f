#pragma once
// The full-screen cover between two levels. One cycle per show request: when
// fully shown it publishes LevelTransitionStarted (the next road is built
// behind it) and hides again; when fully hidden it publishes
// PauseToggled(false) and LevelTransitionFinished. The initial hide before
// the first frame publishes nothing.
#include "core/events/feedback_events.hpp"
#include "core/events/level_events.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"

class LevelTransitionPanel : public engine::Behaviour<LevelTransitionPanel, Panel> {
 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  void OnShow() override;
  void OnHide() override;

 private:
  void Cover() { Show(true); }
  Subscriptions subscriptions;
};
