/*
 * Pointer clicks go through Press, so they meet the same IsUsable check as presses from code.
 */
#include "ui/widgets/widget_button.hpp"

#include "ui/widgets/widget_group.hpp"

bool WidgetButton::IsUsable() const {
  return interactable && IsActiveAndEnabled() && WidgetGroup::AcceptsInput(gameObject());
}

bool WidgetButton::Press() {
  if (!IsUsable()) return false;
  onClick.Invoke();
  return true;
}

void WidgetButton::OnPointerClick(const engine::PointerEventData&) { Press(); }
