#pragma once
// Gives the panel on its object the animation settings for the motion the
// player wants: its authored ones, or those of panels.json's
// "reducedMotion" entry (a fade without the pop) while motion is reduced.
// It follows ReducedMotionChanged, from the state last announced on.
#include "engine/component.hpp"
#include "ui/layout/panel_settings.hpp"
#include "ui/widgets/subscriptions.hpp"

class PanelMotion final : public engine::Behaviour<PanelMotion> {
 public:
  PanelMotion() = default;
  PanelMotion(const PanelMotion& other) : Behaviour(other), full(other.full), reduced(other.reduced) {}

  void SetSettings(const PanelSettings& fullMotion, const PanelSettings& reducedMotion) {
    full = fullMotion;
    reduced = reducedMotion;
  }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void Apply(bool isReduced);

  PanelSettings full;
  PanelSettings reduced;
  Subscriptions subscriptions;
};
