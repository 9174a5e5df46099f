/*
 * Checks the conversions from window points and CSS sizes to framebuffer pixels, with the
 * fallbacks for sizes and ratios of zero.
 */
#include "platform/pixels.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ToFramebufferPixels, FlipsToBottomLeftOriginAndScales) {
  // A 540 x 960 point window on a 2x screen: 1080 x 1920 pixels.
  EXPECT_EQ(ToFramebufferPixels(0, 0, 2, 1920), (engine::Vec2{0, 1920}));
  EXPECT_EQ(ToFramebufferPixels(0, 960, 2, 1920), (engine::Vec2{0, 0}));
  // x is 540 * 2 = 1080 and y is 1920 - 480 * 2 = 960: the point is scaled first, then flipped
  // against the height in pixels.
  EXPECT_EQ(ToFramebufferPixels(540, 480, 2, 1920), (engine::Vec2{1080, 960}));
  EXPECT_EQ(ToFramebufferPixels(10.5, 20.25, 1, 100), (engine::Vec2{10.5f, 79.75f}));
}

TEST(PixelRatioOf, IsFramebufferOverWindowAndOneWithoutASize) {
  EXPECT_FLOAT_EQ(PixelRatioOf(1080, 540), 2.0f);
  EXPECT_FLOAT_EQ(PixelRatioOf(810, 540), 1.5f);
  EXPECT_FLOAT_EQ(PixelRatioOf(540, 540), 1.0f);
  // A minimised window reports zero sizes.
  EXPECT_FLOAT_EQ(PixelRatioOf(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(PixelRatioOf(1080, 0), 1.0f);
  EXPECT_FLOAT_EQ(PixelRatioOf(0, 540), 1.0f);
}

TEST(CanvasPixels, RoundsCssSizeTimesDevicePixelRatio) {
  EXPECT_EQ(CanvasPixels(390, 3), 1170);
  EXPECT_EQ(CanvasPixels(844, 3), 2532);
  // 100.4 * 1.5 = 150.6 rounds up to 151; 333 * 2.625 = 874.125 rounds down to 874.
  EXPECT_EQ(CanvasPixels(100.4, 1.5), 151);
  EXPECT_EQ(CanvasPixels(333, 2.625), 874);
  // A zero size still gives one pixel, and a ratio of zero or less counts as 1.
  EXPECT_EQ(CanvasPixels(0, 3), 1);
  EXPECT_EQ(CanvasPixels(200, 0), 200);
  EXPECT_EQ(CanvasPixels(200, -1), 200);
}

}  // namespace
}  // namespace platform
