/*
 * Sends pointer clicks and direct presses through one interactability check.
 */
#include "engine/ui/button.hpp"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine
