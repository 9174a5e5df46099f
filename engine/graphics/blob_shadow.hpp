#pragma once
// A soft dark ellipse on the ground (y = 0) under its object, the cheap
// shadow of a car. Follows the object's x-z position and yaw.
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class BlobShadow : public Behaviour<BlobShadow> {
 public:
  BlobShadow() = default;
  BlobShadow(Vec2 extent, float darkness) : size(extent), opacity(darkness) {}
  Vec2 size{2.4f, 4.6f};  // full width (x) and length (z) in world units
  float opacity = 0.35f;  // darkness at the centre, 0..1
};

}  // namespace engine
