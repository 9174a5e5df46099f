/*
 * Pins down two pure conversions, score to amount and progress plus gain, mainly at the edges
 * where a float cast or an int32_t sum would go wrong.
 */
#include "economy/summary/currency_conversion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
}

TEST(CurrencyConversionTest, ScoreToAmountTruncatesAndStaysInRange) {
  struct Case {
    int32_t score;
    float multiplier;
    int32_t expected;
  };
  // Fractions are cut, not rounded: 1999 x 0.01 is 19.99 and gives 19. Negative products and NaN
  // give 0, and products too large give kMax.
  for (Case c : {Case{1234, 0.1f, 123}, Case{9, 0.1f, 0}, Case{0, 0.1f, 0}, Case{1999, 0.01f, 19}, Case{-500, 0.1f, 0},
                 Case{500, -2.0f, 0}, Case{100, std::nanf(""), 0}, Case{kMax, 10.0f, kMax},
                 Case{kMax, std::numeric_limits<float>::infinity(), kMax}}) {
    SCOPED_TRACE(testing::Message() << c.score << " x " << c.multiplier);
    EXPECT_EQ(ScoreToAmount(c.score, c.multiplier), c.expected);
  }
}

TEST(CurrencyConversionTest, RewardProgressStopsAtOneHundred) {
  struct Case {
    int32_t progress, gain, expected;
  };
  // A negative start counts as 0 (-7 + 10 gives 10) and a negative gain is ignored (40 - 20 stays
  // 40).
  for (Case c : {Case{95, 30, 100}, Case{50, 10, 60}, Case{99, 0, 99}, Case{0, kMax, 100}, Case{-7, 10, 10},
                 Case{250, 0, 100}, Case{40, -20, 40}}) {
    SCOPED_TRACE(testing::Message() << c.progress << " + " << c.gain);
    EXPECT_EQ(AddRewardProgress(c.progress, c.gain), c.expected);
  }
}
