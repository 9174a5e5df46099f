#pragma once
// An on/off control as the fake-ads switch sees it: the interface puts a
// component of this kind beside FakeAdsToggle, forwarding its toggle.
#include <functional>
#include <utility>

#include "engine/component.hpp"

class ToggleControl : public engine::Component {
 public:
  virtual bool IsOn() const = 0;
  // Restores a value without telling the listener.
  virtual void SetIsOnWithoutNotify(bool on) = 0;
  // The one listener of real changes; an empty function removes it.
  void SetValueListener(std::function<void(bool)> listener) { valueListener = std::move(listener); }

 protected:
  ToggleControl() = default;
  ToggleControl(const ToggleControl& other) : engine::Component(other) {}
  void NotifyValueChanged(bool on) {
    if (valueListener) valueListener(on);
  }

 private:
  std::function<void(bool)> valueListener;
};
