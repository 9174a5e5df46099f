/*
 * Copies the toggle's state to the track's colour and the knob's place in each late update.
 */
#include "ui/layout/switch_knob.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"  // toggle.hpp alone leaves ToggleGroup incomplete

void SwitchKnob::LateUpdate() {
  const engine::Toggle* toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  const bool on = toggle->IsOn();
  if (engine::Image* t = track.Get()) t->SetColor(on ? onColor : offColor);
  if (engine::UiRect* k = knob.Get()) {
    k->SetAnchors({on ? 1.0f : 0.0f, 0.5f}, {on ? 1.0f : 0.0f, 0.5f});
    // With an inset of 48, x is -48 from the right end or +48 from the left.
    k->SetAnchoredPosition({on ? -inset : inset, 0});
  }
}
