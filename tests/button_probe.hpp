#pragma once
// What a player can do with a button: it is usable when it is active and
// interactable and every group above it takes input; a tap clicks it only then.
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"

inline bool IsUsable(const engine::Button* button) {
  if (!button || !button->IsInteractable()) return false;
  return engine::CanvasGroup::Resolve(button->gameObject()).blocksRaycasts;
}

// True when the tap was taken.
inline bool Tap(engine::Button* button) {
  if (!IsUsable(button)) return false;
  button->Press();
  return true;
}
