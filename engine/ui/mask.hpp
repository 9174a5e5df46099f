#pragma once
// Clips everything below its object to its rectangle (the screen-aligned
// bounds, when something above turns it): drawing and pointer rays alike.
// Nested masks clip to the common part. The graphic on the mask's own
// object is drawn only while showMaskGraphic is on; it takes rays either way.
#include "engine/component.hpp"
#include "engine/ui/ui_component.hpp"

namespace engine {

class Mask : public Behaviour<Mask, UiComponent> {
 public:
  Mask() : Behaviour(UiPart::Mask) {}
  static bool IsPart(UiPart p) { return p == UiPart::Mask; }

  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
