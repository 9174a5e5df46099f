#include "engine/physics/collider.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene.hpp"

namespace engine {

Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

int Collider::Layer() const { return gameObject().Layer(); }

bool Collider::IsLive() const {
  return IsActiveAndEnabled() && !IsDestroying() && !IsBeingDestroyed(gameObject());
}

void Collider::ShapeChanged() {
  if (world_) world_->ShapeChanged(*this);
}

void Collider::OnEnable() {
  if (world_) return;
  if (Scene* s = scene())
    if (PhysicsWorld* world = PhysicsWorld::Of(*s)) world->Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

bool IsBeingDestroyed(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (o->IsDestroying()) return true;
  return false;
}

}  // namespace engine
