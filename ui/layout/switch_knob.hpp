#pragma once
// Draws a switch's state: the knob sits right on a green track while the
// toggle on the same object is on, left on a grey one while it is off. It
// follows the toggle every frame, so silent changes (a restored setting)
// show too.
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"

class SwitchKnob : public engine::Behaviour<SwitchKnob> {
 public:
  void SetParts(engine::Image* trackImage, engine::UiRect* knobRect) {
    track = trackImage;
    knob = knobRect;
  }

 protected:
  void LateUpdate() override;

 private:
  engine::Handle<engine::Image> track;
  engine::Handle<engine::UiRect> knob;
};
