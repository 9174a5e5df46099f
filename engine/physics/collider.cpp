/*
 * Keeps a collider's membership of its physics world: enabling registers it, disabling or
 * destroying it unregisters it, and shape or pose changes are passed on only while world_ is set.
 */
#include "engine/physics/collider.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene.hpp"

namespace engine {

Collider::Collider(const Collider& other) : Component(other), TransformWatcher(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::ShapeChanged() {
  if (world_) world_->ShapeChanged(*this);
}

void Collider::WorldPoseChanged() {
  if (world_) world_->PoseChanged(proxy_);
}

void Collider::OnEnable() {
  if (world_) return;
  // With no scene, or no world for it, the collider simply stays unregistered.
  if (Scene* s = scene())
    if (PhysicsWorld* world = PhysicsWorld::Of(*s)) world->Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
