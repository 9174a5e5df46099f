/*
 * Derives one of three states from usability and a press count, and pushes that state's colour to
 * the target graphic. The state is computed on demand, not stored, so a method here that changes
 * one of its inputs finishes with ApplyTint. Disabled wins over Pressed.
 */
#include "engine/ui/selectable.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace engine {

void Selectable::OnDisable() {
  pressCount_ = 0;
  ApplyTint();
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) pressCount_ = 0;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::Resolve(gameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
  return targetGraphic_.WasSet() ? targetGraphic_.Get(*this) : Find<Graphic>(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Return the outgoing graphic to white, since ApplyTint reaches only the new one and the old
  // would keep its last tint.
  if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTint({1, 1, 1, 1});
  targetGraphic_.Set(*this, graphic);
  ApplyTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  ApplyTint();
}

SelectionState Selectable::State() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  return IsPressed() ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  ++pressCount_;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // A release can arrive after the count was already cleared, for example by OnDisable, so it must
  // not go below zero.
  if (pressCount_ > 0) --pressCount_;
  ApplyTint();
}

void Selectable::ReleaseAllPresses() {
  pressCount_ = 0;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  switch (State()) {
    case SelectionState::Normal: g->SetTint(colors_.normal); break;
    case SelectionState::Pressed: g->SetTint(colors_.pressed); break;
    case SelectionState::Disabled: g->SetTint(colors_.disabled); break;
  }
}

}  // namespace engine
