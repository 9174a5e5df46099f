#pragma once
// Wipes the saved game through the button on its own object: every entry of
// the store goes, then the scene is rebuilt from the start, so every
// component (and developer mode itself) starts over with default values.
#include "engine/component.hpp"
#include "ui/widgets/ui_connections.hpp"

class ClearPrefsButton final : public engine::Behaviour<ClearPrefsButton> {
 public:
  ClearPrefsButton() = default;
  ClearPrefsButton(const ClearPrefsButton& other) : Behaviour(other) {}
  void Click();

 protected:
  void Awake() override;

 private:
  UiConnections clicks;
};
