#pragma once
// The developer tools screen: shown with animation on DeveloperPanelRequested,
// hidden with animation on BackToHomeRequested (its back button is a
// BackToHomeButton, like the settings screen's).
#include "engine/component.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"

class DeveloperPanel final : public engine::Behaviour<DeveloperPanel, Panel> {
 public:
  DeveloperPanel() = default;
  DeveloperPanel(const DeveloperPanel& other) : Behaviour(other) {}

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  Subscriptions subscriptions;
};
