#pragma once
// Opacity and input settings shared by everything below an object: the alpha
// multiplied into its graphics, whether its controls can be used, and whether
// it takes pointer input at all. Panels drive their content through it.
#include "engine/component.hpp"

class WidgetGroup : public engine::Behaviour<WidgetGroup> {
 public:
  float Alpha() const { return alpha; }
  // Clamped to [0, 1]; NaN is ignored.
  void SetAlpha(float value) {
    if (!(value == value)) return;
    alpha = value < 0 ? 0 : (value > 1 ? 1 : value);
  }
  bool Interactable() const { return interactable; }
  void SetInteractable(bool on) { interactable = on; }
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

  // Whether input reaches `object`: every group on it and above it blocks
  // raycasts and is interactable, and the object is active.
  static bool AcceptsInput(const engine::GameObject& object);

 private:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
