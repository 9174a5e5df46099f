/*
 * Lowers a point by its distance along z, the same ahead and behind.
 */
#include "effects/camera/curved_shader_utils.hpp"

#include <cmath>

engine::Vec3 CurvedShaderUtils::ToCurvedWorldPosition(engine::Vec3 position) {
  float drop = std::pow(Multiplier * std::fabs(position.z), static_cast<float>(Power));
  return {position.x, position.y - drop, position.z};
}
