#pragma once
// The privacy-policy consent, shown at start until the player accepts once.
#include "engine/handle.hpp"
#include "ui/panels/panel.hpp"
#include "engine/ui/button.hpp"
#include "ui/widgets/ui_connections.hpp"

class PolicyPanel : public engine::Behaviour<PolicyPanel, Panel> {
 public:
  void SetAcceptButton(engine::Button* button) { acceptButton = button; }
  void Accept();

 protected:
  void Awake() override;
  void Begin() override;

 private:
  engine::Handle<engine::Button> acceptButton;
  UiConnections clicks;
};
