#pragma once
// The base of every collider. A collider takes part in contacts, triggers and
// queries while it is live: enabled, on an object active in the hierarchy,
// and neither it nor its object queued for destruction. It joins the
// PhysicsWorld of its scene when it is enabled and leaves it when disabled.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/bounds.hpp"
#include "engine/physics/yaw_box.hpp"
#include "engine/transform.hpp"

namespace engine {

class PhysicsWorld;

// While it is in a world it watches its transform, so that the world
// re-reads only the poses that changed.
class Collider : public Component, private TransformWatcher {
 public:
  ~Collider() override;

  // A trigger reports OnTriggerEnter instead of contacts and is crossed
  // freely; queries see it unless they ask not to.
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  // The layer of the collider's object (GameObject::Layer).
  int Layer() const { return gameObject().Layer(); }
  inline bool IsLive() const;

  // The world shape and its axis-aligned bounds, from the transform as it is now.
  virtual YawBox WorldBox() const = 0;
  // WorldBox(), and how it follows the transform while that only moves:
  // when follows, then for as long as transform().LinearVersion() (read
  // after LocalToWorld()) stays at version and the shape is not changed,
  // WorldBox() is box turned and sized as now, centred at offset plus the
  // last column of LocalToWorld() (added in that order). A cache of world
  // boxes re-reads a moved one with three additions.
  struct TrackedBox {
    YawBox box;
    Vec3 offset{};
    uint32_t version = 0;
    bool follows = false;
  };
  virtual TrackedBox TrackWorldBox() const { return {WorldBox(), {}, 0, false}; }
  Bounds WorldBounds() const { return WorldBox().Aabb(); }
  // The point of the collider nearest to position (position itself when inside).
  Vec3 ClosestPoint(Vec3 position) const { return WorldBox().ClosestPoint(position); }

 protected:
  Collider() = default;
  Collider(const Collider& other);  // copies the settings, not the world membership
  // Takes the settings; the world membership stays (a reset instance is out of every world).
  Collider& operator=(const Collider& other) {
    Component::operator=(other);
    isTrigger_ = other.isTrigger_;
    return *this;
  }
  // Subclasses call this after changing their shape, so queries re-read it.
  void ShapeChanged();
  void OnEnable() final;
  void OnDisable() final;
  void WorldPoseChanged() final;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  uint32_t proxy_ = 0;  // index among the world's colliders, in registration order
  bool isTrigger_ = false;
};

// True when the object or one of its ancestors is queued for destruction.
inline bool IsBeingDestroyed(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (o->IsDestroying()) return true;
  return false;
}

bool Collider::IsLive() const {
  return IsActiveAndEnabled() && !IsDestroying() && !IsBeingDestroyed(gameObject());
}

}  // namespace engine
