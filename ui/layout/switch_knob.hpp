#pragma once
// Draws a switch's state: the knob sits on the right of a lit track while
// the toggle on the same object is on, on the left of a dim one while it is
// off. It follows the toggle every frame, so silent changes (a restored
// setting) show too.
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"

class SwitchKnob : public engine::Behaviour<SwitchKnob> {
 public:
  void SetParts(engine::Image* trackImage, engine::UiRect* knobRect) {
    track = trackImage;
    knob = knobRect;
  }
  // The track's colours and how far the knob's centre sits from either end.
  void SetLook(engine::Color on, engine::Color off, float knobInset) {
    onColor = on;
    offColor = off;
    inset = knobInset;
  }

 protected:
  void LateUpdate() override;

 private:
  engine::Handle<engine::Image> track;
  engine::Handle<engine::UiRect> knob;
  engine::Color onColor{0.18f, 0.78f, 0.38f, 1};
  engine::Color offColor{0.80f, 0.83f, 0.89f, 1};
  float inset = 48;
};
