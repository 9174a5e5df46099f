#pragma once
// Makes its toggles exclusive: turning one on turns the others off. Unless
// switching off is allowed, the last toggle that is on stays on (a click on
// it changes nothing) and, when the group starts with none on, the first
// toggle is turned on. Toggles join while they are enabled and active.
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour<ToggleGroup> {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Behaviour(other), allowSwitchOff_(other.allowSwitchOff_) {}

  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on);

  bool AnyTogglesOn() const;
  // The first toggle that is on, in joining order, or null.
  Toggle* FirstActiveToggle() const;
  // Turns every toggle off (when switching off is allowed).
  void SetAllTogglesOff();
  // At most one toggle on (the first); with switching off refused, exactly one.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // `toggle` turned on: turn the others off.
  void NotifyToggleOn(Toggle& toggle, bool notify);
  bool AnyOtherToggleOn(const Toggle& except) const;

  bool allowSwitchOff_ = false;
  std::vector<Handle<Toggle>> toggles_;  // joined toggles; a copy starts with none
};

}  // namespace engine
