#pragma once
// The curved-world rule: the world is drawn bent downwards with growing
// distance along z, by (Multiplier × |z|)^Power. The world's vertex shaders
// bend by the same rule, so anything placed with ToCurvedWorldPosition (score
// pop-ups, feedback messages) lines up with the drawn car.
#include "engine/math.hpp"

struct CurvedShaderUtils {
  static constexpr float Multiplier = 0.1f;
  static constexpr int Power = 2;

  // Only the height changes: at z = ±10 a point drops by 1, at z = ±30 by 9.
  static engine::Vec3 ToCurvedWorldPosition(engine::Vec3 position);
};
