/*
 * Scales window positions and canvas sizes to pixels, with a fallback for sizes or ratios that are
 * not positive.
 */
#include "platform/pixels.hpp"

#include <cmath>

namespace platform {

float PixelRatioOf(int framebufferPixels, int windowPoints) {
  if (windowPoints <= 0 || framebufferPixels <= 0) return 1.0f;
  return static_cast<float>(framebufferPixels) / static_cast<float>(windowPoints);
}

engine::Vec2 ToFramebufferPixels(double x, double y, float pixelRatio, int framebufferHeight) {
  // At ratio 2 and height 600, y = 100 becomes 600 - 200 = 400.
  return {static_cast<float>(x * pixelRatio), static_cast<float>(framebufferHeight - y * pixelRatio)};
}

int CanvasPixels(double cssSize, double devicePixelRatio) {
  // The negated comparison also catches NaN.
  if (!(devicePixelRatio > 0)) devicePixelRatio = 1;
  double pixels = std::round(cssSize * devicePixelRatio);
  return pixels < 1 ? 1 : static_cast<int>(pixels);
}

}  // namespace platform
