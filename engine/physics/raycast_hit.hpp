#pragma once
// One hit of a ray cast. The collider pointer is valid until that collider is
// destroyed: use the hit right away or keep a Handle.
#include "engine/math.hpp"
#include "engine/physics/collider.hpp"

namespace engine {

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{};      // where the ray enters the collider
  Vec3 normal{};     // of the face it enters through
  float distance = 0;  // from the ray's origin, in world units

  GameObject& gameObject() const { return collider->gameObject(); }
  Transform& transform() const { return collider->transform(); }
};

}  // namespace engine
