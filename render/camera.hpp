#pragma once
// A perspective camera. The game's view looks along +z down the road from
// behind and above; with this right-handed projection world +x lies on the
// left of the screen, so the lane with the smaller x is the one on the right.
#include "engine/math.hpp"

namespace render {

struct Camera {
  engine::Vec3 position{0, 11, -13};
  engine::Vec3 target{0, 0, 16};
  float fovYDegrees = 60;
  float nearPlane = 0.3f;
  float farPlane = 260;

  engine::Mat4 View() const { return engine::Mat4::LookAt(position, target, engine::Vec3::Up()); }
  engine::Mat4 Projection(float aspect) const {
    return engine::Mat4::Perspective(fovYDegrees, aspect, nearPlane, farPlane);
  }
};

}  // namespace render
