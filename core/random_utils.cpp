/*
 * Builds a new generator for each draw, so calls share no state.
 */
#include "core/random_utils.hpp"

#include <stdexcept>

#include "engine/random.hpp"

int32_t RandomUtils::Range(int32_t min, int32_t max, int32_t seed, int32_t seedSalt) {
  if (max < min) throw std::invalid_argument("RandomUtils::Range: max is below min");
  // Unsigned, because signed overflow is undefined: -1 + 1 wraps to 0.
  uint32_t combined = static_cast<uint32_t>(seed) + static_cast<uint32_t>(seedSalt);
  engine::Rng rng(combined);
  return rng.Range(min, max);
}
