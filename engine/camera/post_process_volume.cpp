/*
 * Stores a volume's weight clamped to 0..1; once asserts are compiled out, NaN becomes 0.
 */
#include "engine/camera/post_process_volume.hpp"

#include <cassert>
#include <cmath>

#include "engine/math.hpp"

namespace engine {

void PostProcessVolume::SetWeight(float weight) {
  assert(!std::isnan(weight) && "post-process weight is not a number");
  weight_ = std::isnan(weight) ? 0.0f : Clamp01(weight);
}

}  // namespace engine
