#include "economy/summary/currency_conversion.hpp"

#include <cmath>
#include <limits>

#include "save/saturating.hpp"

int32_t ScoreToAmount(int32_t score, float multiplier) {
  const float product = static_cast<float>(score) * multiplier;
  if (!(product > 0)) return 0;  // negative, zero or NaN
  // Converting a float at or above 2^31 to int32_t is undefined.
  if (product >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(product));
}

int32_t AddRewardProgress(int32_t progress, int32_t gain) {
  const int32_t current = progress < 0 ? 0 : (progress > MaxRewardProgress ? MaxRewardProgress : progress);
  const int32_t sum = SaturatingAdd(current, gain < 0 ? 0 : gain);
  return sum > MaxRewardProgress ? MaxRewardProgress : sum;
}
