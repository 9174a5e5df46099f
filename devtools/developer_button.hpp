#pragma once
// Opens the developer panel through the button on its own object.
#include "core/events/navigation_events.hpp"
#include "engine/component.hpp"
#include "ui/screens/click_binding.hpp"

class DeveloperButton final : public engine::Behaviour<DeveloperButton> {
 public:
  DeveloperButton() = default;
  DeveloperButton(const DeveloperButton& other) : Behaviour(other) {}
  void Click() { DeveloperPanelRequested().Invoke(); }

 protected:
  void Awake() override { BindClick<&DeveloperButton::Click>(GetComponent<engine::Button>(), this, clicks); }

 private:
  UiConnections clicks;
};
