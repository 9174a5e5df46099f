#pragma once
// The curved-world rule as the vertex shaders apply it: a world position is
// drawn at (x, y − (Multiplier × |z|)^Power, z), with z the absolute world
// z. The game places pop-ups with the same rule, so both must agree; the
// GLSL below is generated from these constants and CurvedWorld() is its
// CPU twin.
#include <string>

#include "engine/math.hpp"

namespace render {

inline constexpr float kCurveMultiplier = 0.1f;
inline constexpr int kCurvePower = 2;

engine::Vec3 CurvedWorld(engine::Vec3 world);
// How far the rule lowers a point at world z.
float CurveDrop(float z);
// The drop range over z in [zMin, zMax]: the lowest and the highest drop.
void CurveDropRange(float zMin, float zMax, float& minDrop, float& maxDrop);

// GLSL defining `vec3 CurvedWorld(vec3 world)`.
const std::string& CurvedWorldGlsl();

}  // namespace render
