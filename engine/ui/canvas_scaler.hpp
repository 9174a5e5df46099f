#pragma once
// Scales a canvas with the screen: the layout is authored for a reference
// resolution in canvas units, and the scale factor (pixels per canvas unit)
// follows the screen's width, its height, or a blend of both.
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ui/ui_component.hpp"

namespace engine {

class CanvasScaler : public Behaviour<CanvasScaler, UiComponent> {
 public:
  CanvasScaler() : Behaviour(UiPart::Scaler) {}
  static bool IsPart(UiPart p) { return p == UiPart::Scaler; }

  Vec2 ReferenceResolution() const { return referenceResolution_; }
  // False, and nothing changes, for a size that is not positive and finite.
  bool SetReferenceResolution(Vec2 resolution);

  // 0 follows the width, 1 the height; values between blend the two
  // logarithmically, so halving one dimension counts as much as doubling
  // the other. Clamped to [0, 1].
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

  // Pixels per canvas unit on a screen of this size in pixels; 1 for an
  // empty screen (a minimised window).
  float ScaleFactorFor(Vec2 screenPixels) const;

 private:
  Vec2 referenceResolution_{1080, 1920};
  float match_ = 0;
};

}  // namespace engine
