#pragma once
// An on/off switch. Value listeners hear every real change made through
// SetIsOn or a click; SetIsOnWithoutNotify restores a saved state silently.
#include "engine/component.hpp"
#include "ui/widgets/ui_callbacks.hpp"

class WidgetToggle : public engine::Behaviour<WidgetToggle> {
 public:
  WidgetToggle() = default;
  WidgetToggle(const WidgetToggle& other) : Behaviour(other), isOn(other.isOn) {}

  bool IsOn() const { return isOn; }
  void SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    onValueChanged.Invoke(on);
  }
  void SetIsOnWithoutNotify(bool on) { isOn = on; }
  UiCallbacks<bool>& OnValueChanged() { return onValueChanged; }

 protected:
  void OnPointerClick(const engine::PointerEventData&) override { SetIsOn(!isOn); }

 private:
  bool isOn = false;
  UiCallbacks<bool> onValueChanged;
};
