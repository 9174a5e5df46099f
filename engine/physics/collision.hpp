#pragma once
// What OnCollisionEnter receives: the other collider and where the two boxes touch.
#include <cassert>

#include "engine/math.hpp"
#include "engine/physics/yaw_box.hpp"

namespace engine {

class Collider;
class GameObject;

struct ContactPoint {
  Vec3 point{};       // world position
  Vec3 normal{};      // from the other collider towards the receiving one
  float separation = 0;  // negative penetration along the normal (0 when just touching)
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  // contacts[0] is the middle of the touching region, the rest its corners.
  ContactPoint contacts[kMaxBoxContactPoints];
  int contactCount = 0;

  const ContactPoint& GetContact(int i) const {
    assert(i >= 0 && i < contactCount && "contact index out of range");
    return contacts[i];
  }
};

}  // namespace engine
