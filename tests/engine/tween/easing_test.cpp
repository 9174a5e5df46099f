/*
 * Checks the easing curves by calling EvaluateEase with an ease and a progress value: the exact
 * ends, some values in between, and how far the Back curves overshoot. One table of curves drives
 * the checks that must hold whatever the curve's shape. The last test changes the default ease,
 * which is state shared by the whole test program, so it has to put the old default back before it
 * ends.
 */
#include "engine/tween/easing.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {
// Ease::Default is not in the table. A new curve gets the end and continuity checks only once it
// is listed here.
constexpr Ease kAll[] = {Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
                         Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
                         Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,
                         Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo, Ease::InBack,
                         Ease::OutBack,    Ease::InOutBack};
}  // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : kAll) {
    // The comparison is exact, so a curve whose formula only comes close to 0 or 1 fails.
    EXPECT_EQ(EvaluateEase(e, 0), 0) << static_cast<int>(e);
    EXPECT_EQ(EvaluateEase(e, 1), 1) << static_cast<int>(e);
    // Progress outside 0 to 1 is held at the ends, for the Back curves too.
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0) << static_cast<int>(e);
    EXPECT_EQ(EvaluateEase(e, 1.5f), 1) << static_cast<int>(e);
    // Continuous at the middle, where the InOut curves switch halves.
    EXPECT_NEAR(EvaluateEase(e, 0.5f - 1e-4f), EvaluateEase(e, 0.5f + 1e-4f), 0.01f) << static_cast<int>(e);
  }
}

TEST(Easing, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // For example, InOutCubic at 0.75 is in its second half: 1 - (2 * 0.25)^3 / 2 = 0.9375.
  for (Case c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
                 Case{Ease::InCubic, 0.5f, 0.125f}, Case{Ease::OutCubic, 0.5f, 0.875f},
                 Case{Ease::OutQuint, 0.5f, 1 - 1.0f / 32}, Case{Ease::InOutQuad, 0.25f, 0.125f},
                 Case{Ease::InOutCubic, 0.75f, 0.9375f}, Case{Ease::OutSine, 0.5f, std::sqrt(0.5f)},
                 Case{Ease::InOutSine, 0.5f, 0.5f}, Case{Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
                 Case{Ease::InExpo, 0.5f, 1.0f / 32}})
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

TEST(Easing, BackOvershootsByItsParameter) {
  auto peak = [](Ease e, float overshoot) {
    // These starting values cannot hide an extreme, because the curve itself passes through 0 and
    // 1.
    float hi = 0, lo = 1;
    for (int i = 0; i <= 1000; ++i) {
      float v = EvaluateEase(e, static_cast<float>(i) / 1000, overshoot);
      hi = std::max(hi, v);
      lo = std::min(lo, v);
    }
    return std::pair{lo, hi};
  };
  // The default overshoot goes about 10 % past the end (and before the start for InBack).
  EXPECT_NEAR(peak(Ease::OutBack, kDefaultOvershoot).second, 1.1f, 0.001f);
  EXPECT_NEAR(peak(Ease::InBack, kDefaultOvershoot).first, -0.1f, 0.001f);
  EXPECT_NEAR(peak(Ease::InOutBack, kDefaultOvershoot).second, 1.1f, 0.001f);
  // A panel's overshoot of 1 goes less far; 0 does not overshoot at all (OutBack becomes OutCubic).
  EXPECT_LT(peak(Ease::OutBack, 1).second, 1.1f);
  EXPECT_GT(peak(Ease::OutBack, 1).second, 1.0f);
  EXPECT_EQ(peak(Ease::OutBack, 0).second, 1);
  EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.3f, 0), EvaluateEase(Ease::OutCubic, 0.3f), 1e-6f);
}

TEST(Easing, DefaultIsOutQuadAndCanBeChangedAndRestored) {
  EXPECT_EQ(DefaultEase(), Ease::OutQuad);
  SetDefaultEase(Ease::InOutSine);
  EXPECT_EQ(DefaultEase(), Ease::InOutSine);
  // Ease::Default is not stored as such: setting it brings back OutQuad.
  SetDefaultEase(Ease::Default);
  EXPECT_EQ(DefaultEase(), Ease::OutQuad);
}
