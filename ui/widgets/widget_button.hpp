#pragma once
// A control that runs its click listeners when it is clicked while usable
// (active, enabled, interactable, and every group above it takes input).
#include "engine/component.hpp"
#include "ui/widgets/ui_callbacks.hpp"

class WidgetButton : public engine::Behaviour<WidgetButton> {
 public:
  WidgetButton() = default;
  // A copy is a new control: its listeners belong to the original's owners.
  WidgetButton(const WidgetButton& other) : Behaviour(other), interactable(other.interactable) {}

  UiCallbacks<>& OnClick() { return onClick; }
  bool Interactable() const { return interactable; }
  void SetInteractable(bool on) { interactable = on; }
  bool IsUsable() const;
  // Clicks the button as a pointer would; ignored while it is not usable.
  // True when the click was taken.
  bool Press();

 protected:
  void OnPointerClick(const engine::PointerEventData& event) override;

 private:
  UiCallbacks<> onClick;
  bool interactable = true;
};
