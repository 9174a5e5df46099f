#pragma once
// Opens the ad network's diagnostic screen through the ad service of the
// scene, from the button on its own object. Nothing happens in a scene
// without an ad service.
#include "engine/component.hpp"
#include "ui/widgets/ui_connections.hpp"

class AdDebuggerButton final : public engine::Behaviour<AdDebuggerButton> {
 public:
  AdDebuggerButton() = default;
  AdDebuggerButton(const AdDebuggerButton& other) : Behaviour(other) {}
  void Click();

 protected:
  void Awake() override;

 private:
  UiConnections clicks;
};
