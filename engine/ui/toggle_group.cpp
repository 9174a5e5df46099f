/*
 * Holds the joined toggles as handles and enforces exclusivity by calling back into Toggle::Set. A
 * toggle that turns on calls NotifyToggleOn, which turns the rest off; a toggle turning off asks
 * AnyOtherToggleOn whether it may.
 */
#include "engine/ui/toggle_group.hpp"

#include <algorithm>

#include "engine/ui/toggle.hpp"

namespace engine {

void ToggleGroup::SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

void ToggleGroup::Register(Toggle& toggle) {
  Handle<Toggle> h(&toggle);
  if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  Handle<Toggle> h(&toggle);
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), h), toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

bool ToggleGroup::AnyOtherToggleOn(const Toggle& except) const {
  for (const Handle<Toggle>& h : toggles_)
    if (Toggle* t = h.Get(); t && t != &except && t->IsOn()) return true;
  return false;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (const Handle<Toggle>& h : toggles_)
    if (Toggle* t = h.Get(); t && t->IsOn()) return t;
  return nullptr;
}

// Listeners may make toggles join or leave while these loops run: they index
// the live list and read it through handles.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  for (size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* t = toggles_[i].Get();
    // Toggles already off return early from Set, so their listeners stay silent.
    if (t && t != &toggle) t->Set(false, notify);
  }
}

void ToggleGroup::SetAllTogglesOff() {
  // Without this permission the last toggle would refuse anyway, leaving an arbitrary one on.
  if (!allowSwitchOff_) return;
  for (size_t i = 0; i < toggles_.size(); ++i)
    if (Toggle* t = toggles_[i].Get()) t->SetIsOn(false);
}

void ToggleGroup::EnsureValidState() {
  if (toggles_.empty()) return;
  if (!allowSwitchOff_ && !AnyTogglesOn()) {
    for (size_t i = 0; i < toggles_.size(); ++i)
      if (Toggle* t = toggles_[i].Get()) {
        t->SetIsOn(true);
        break;
      }
    return;
  }
  // The first toggle on wins: with A off, B on and C on, only C changes. When none is on, each
  // call below changes nothing.
  Toggle* first = FirstActiveToggle();
  for (size_t i = 0; i < toggles_.size(); ++i)
    if (Toggle* t = toggles_[i].Get(); t && t != first) t->SetIsOn(false);
}

}  // namespace engine
