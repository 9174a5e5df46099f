#pragma once
// Opens the settings screen through the button on its own object.
#include "core/events/navigation_events.hpp"
#include "engine/component.hpp"
#include "ui/screens/click_binding.hpp"

class SettingsButton : public engine::Behaviour<SettingsButton> {
 public:
  void Click() { SettingsPanelRequested().Invoke(); }

 protected:
  void Awake() override { BindClick<&SettingsButton::Click>(GetComponent<WidgetButton>(), this); }
};
