/*
 * Bends world positions downwards by the square of their scaled distance from z = 0, on the CPU
 * and as GLSL text built from the same constants.
 */
#include "render/curved_world.hpp"

#include <cmath>
#include <cstdio>

namespace render {

// Only |z| counts: z = 30 and z = -30 both give (0.1 × 30)² = 9.
float CurveDrop(float z) {
  return std::pow(kCurveMultiplier * std::fabs(z), static_cast<float>(kCurvePower));
}

engine::Vec3 CurvedWorld(engine::Vec3 world) { return {world.x, world.y - CurveDrop(world.z), world.z}; }

void CurveDropRange(float zMin, float zMax, float& minDrop, float& maxDrop) {
  float a = CurveDrop(zMin), b = CurveDrop(zMax);
  maxDrop = a > b ? a : b;
  // The drop grows with |z|: an interval around z = 0 reaches no drop at all.
  minDrop = (zMin <= 0 && zMax >= 0) ? 0 : (a < b ? a : b);
}

const std::string& CurvedWorldGlsl() {
  static const std::string source = [] {
    char text[256];
    // Nine significant digits restore a float exactly, so the shader works with the CPU's
    // multiplier.
    std::snprintf(text, sizeof text,
                  "vec3 CurvedWorld(vec3 world) {\n"
                  "  return vec3(world.x, world.y - pow(abs(%.9g * world.z), %d.0), world.z);\n"
                  "}\n",
                  static_cast<double>(kCurveMultiplier), kCurvePower);
    return std::string(text);
  }();
  return source;
}

}  // namespace render
