#pragma once
// The privacy-policy consent, shown at start until the player accepts once.
#include "engine/handle.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/widget_button.hpp"

class PolicyPanel : public engine::Behaviour<PolicyPanel, Panel> {
 public:
  void SetAcceptButton(WidgetButton* button) { acceptButton = button; }
  void Accept();

 protected:
  void Awake() override;
  void Begin() override;

 private:
  engine::Handle<WidgetButton> acceptButton;
};
