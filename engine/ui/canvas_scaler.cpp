/*
 * Derives pixels per canvas unit by blending the width and height ratios in log space.
 */
#include "engine/ui/canvas_scaler.hpp"

#include <cmath>

namespace engine {

bool CanvasScaler::SetReferenceResolution(Vec2 resolution) {
  bool valid = std::isfinite(resolution.x) && std::isfinite(resolution.y) && resolution.x > 0 && resolution.y > 0;
  if (valid) referenceResolution_ = resolution;
  return valid;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  if (std::isnan(match)) return;
  match_ = Clamp01(match);
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  // The negated test also catches NaN sizes.
  if (!(screen.x > 0 && screen.y > 0)) return 1;
  float logWidth = std::log2(screen.x / referenceResolution_.x);
  float logHeight = std::log2(screen.y / referenceResolution_.y);
  // At match 0.5, twice the reference width and half its height give logs 1 and -1, so the scale
  // is 2^0 = 1.
  return std::exp2(Lerp(logWidth, logHeight, match_));
}

}  // namespace engine
