#pragma once
// One directional sun, a bright ambient term and distance fog that fades
// the far road into the sky's horizon colour.
#include "engine/math.hpp"

namespace render {

struct Lighting {
  // Direction the light travels (from the sun towards the ground).
  engine::Vec3 direction = engine::Vec3{0.35f, -1.0f, 0.45f}.Normalized();
  engine::Color sun{1.0f, 0.97f, 0.9f};
  engine::Color ambient{0.52f, 0.56f, 0.62f};
  engine::Color sky{0.56f, 0.79f, 0.96f};
  // Fog starts at fogStart units from the camera and is complete at fogEnd.
  float fogStart = 60;
  float fogEnd = 200;
};

}  // namespace render
