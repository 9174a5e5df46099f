#pragma once
// The settings screen's "Less motion" switch, on the toggle of its own
// object. It shows whether motion is reduced now, by the player's choice or,
// until the player chooses, by the device's preference; flipping it stores
// the player's choice, which from then on holds whatever the device prefers.
#include "engine/component.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/ui_connections.hpp"

class ReducedMotionToggle final : public engine::Behaviour<ReducedMotionToggle> {
 public:
  ReducedMotionToggle() = default;
  ReducedMotionToggle(const ReducedMotionToggle& other) : Behaviour(other) {}

 protected:
  void Awake() override;
  void OnDestroy() override {
    changes.Clear();
    subscriptions.Clear();
  }

 private:
  UiConnections changes;
  // The device's preference may change while the switch is on screen.
  Subscriptions subscriptions;
};
