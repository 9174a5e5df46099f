#pragma once
// Conversions from what windowing systems report (positions in points or CSS
// pixels from the top-left corner) to what the game uses (framebuffer pixels
// from the bottom-left corner).
#include "engine/math.hpp"

namespace platform {

// Framebuffer pixels per window point (or CSS pixel); 1 when the window has
// no size yet, so a minimised window never yields zero or infinity.
float PixelRatioOf(int framebufferPixels, int windowPoints);

// A position in points from the top-left corner to framebuffer pixels from
// the bottom-left corner of a framebuffer framebufferHeight pixels high.
engine::Vec2 ToFramebufferPixels(double x, double y, float pixelRatio, int framebufferHeight);

// The backing size of a canvas shown at cssSize CSS pixels on a screen of
// devicePixelRatio: rounded to whole pixels, at least one.
int CanvasPixels(double cssSize, double devicePixelRatio);

}  // namespace platform
