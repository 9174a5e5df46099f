#pragma once
// Arithmetic on persisted numbers (currency, counters) saturates at the
// limits of 32 bits instead of wrapping: a balance never turns negative by
// overflow, whatever a document or an offer adds to it.
#include <cstdint>
#include <limits>

#include "save/single_value_savable.hpp"

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

// Adds delta to the savable's value, saturating (and publishing as SetValue does).
inline void AddSaturating(SingleValueSavable<int32_t>& savable, int32_t delta) {
  savable.SetValue(SaturatingAdd(savable.Value(), delta));
}
