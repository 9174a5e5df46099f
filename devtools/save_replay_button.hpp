#pragma once
// Developer mode's "Save replay": asks the app for the replay of the run so
// far, which a player can attach to a bug report.
#include "core/events/navigation_events.hpp"
#include "engine/component.hpp"
#include "ui/screens/click_binding.hpp"

class SaveReplayButton final : public engine::Behaviour<SaveReplayButton> {
 public:
  SaveReplayButton() = default;
  SaveReplayButton(const SaveReplayButton& other) : Behaviour(other) {}
  void Click() { ReplaySaveRequested().Invoke(); }

 protected:
  void Awake() override { BindClick<&SaveReplayButton::Click>(GetComponent<engine::Button>(), this, clicks); }

 private:
  UiConnections clicks;
};
