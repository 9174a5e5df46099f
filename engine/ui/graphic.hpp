#pragma once
// Base of everything the interface draws (Image, Text). A graphic fills the
// rectangle of its object's UiRect with its colour, multiplied by the tint a
// control gives it (a pressed or disabled button) and, for alpha, by the
// canvas groups above it. A raycast target takes pointer rays whether it is
// visible or not; a disabled graphic is neither drawn nor hit.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ui/ui_component.hpp"

namespace engine {

class UiRect;

enum class GraphicKind : uint8_t { Image, Text };

class Graphic : public UiComponent {
 public:
  static bool IsPart(UiPart p) { return p == UiPart::Graphic; }
  virtual GraphicKind Kind() const = 0;

  const Color& GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Only the alpha of the colour.
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // Set by the control that uses this graphic as its face.
  const Color& Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  // The colour to draw with under canvas groups of this combined alpha.
  Color FinalColor(float groupAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
  }

  UiRect* GetRect() const;

 protected:
  explicit Graphic(bool raycastTarget) : UiComponent(UiPart::Graphic), raycastTarget_(raycastTarget) {}

 private:
  Color color_{1, 1, 1, 1};
  Color tint_{1, 1, 1, 1};
  bool raycastTarget_;
};

}  // namespace engine
