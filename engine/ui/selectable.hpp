#pragma once
// Base of the interface controls (Button, Toggle, Slider): whether the
// control can be used, the pointer press it is under, and the colour tint
// it gives its face graphic for each state. A control is usable when it is
// interactable, enabled and active, and every canvas group above it allows
// interaction. The event system sends it presses, drags and releases; the
// click itself arrives through the component hook OnPointerClick. The tint
// follows every change of the state at once (its own, a canvas group's above
// it, a new parent), so a control that nobody touches costs nothing per frame.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/tree_ref.hpp"
#include "engine/ui/ui_component.hpp"

namespace engine {

struct PointerEventData;

enum class SelectionState : uint8_t { Normal, Pressed, Disabled };

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public UiComponent {
 public:
  static bool IsPart(UiPart p) { return p == UiPart::Control; }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Usable now: see the header comment.
  bool IsInteractable() const;

  // The graphic tinted by state; the Graphic on the same object unless set.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);

  SelectionState State() const;
  bool IsPressed() const { return pressCount_ > 0; }

  // Keyboard navigation (UiFocus). A navigable control can take the focus
  // while it is usable and a press at its centre would reach it.
  bool Navigable() const { return navigable_; }
  void SetNavigable(bool on) { navigable_ = on; }
  // Controls with an order above 0 come first in the screen's focus order,
  // lowest first; the others follow in reading order (top to bottom, then
  // left to right).
  int NavigationOrder() const { return navigationOrder_; }
  void SetNavigationOrder(int order) { navigationOrder_ = order; }
  // The screen's back or close control, which Escape presses.
  bool IsCancel() const { return isCancel_; }
  void SetIsCancel(bool on) { isCancel_ = on; }

  // From the event system. Overrides call the base first.
  virtual void OnPointerDown(const PointerEventData& event);
  virtual void OnPointerUp(const PointerEventData& event);
  virtual void OnDrag(const PointerEventData& /*event*/) {}
  // Drops every press without a click (the event system lost its pointers).
  void ReleaseAllPresses();

 protected:
  Selectable() : UiComponent(UiPart::Control) {}
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;
  void OnParentChanged() override { ApplyTint(); }
  void ApplyTint();

 private:
  friend class CanvasGroup;
  bool interactable_ = true;
  bool navigable_ = true;
  bool isCancel_ = false;
  int navigationOrder_ = 0;
  int pressCount_ = 0;  // pointers holding this control down
  ColorBlock colors_;
  TreeRef<Graphic> targetGraphic_;
};

}  // namespace engine
