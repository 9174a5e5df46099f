#pragma once
// Seeded, repeatable picks: the same arguments give the same result on every
// run and device, and the global random source is left untouched.
#include <cstdint>

class RandomUtils {
 public:
  // One integer from min (included) to max (excluded) drawn from a fresh
  // generator seeded with seed + seedSalt (32-bit wrap-around). max below min
  // is an argument error (std::invalid_argument).
  static int32_t Range(int32_t min, int32_t max, int32_t seed, int32_t seedSalt);
};
