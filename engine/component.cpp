/*
 * Passes a component's requests on to its owner and the owner's scene, which holds the routines
 * and hook lists. Without an owner or a scene, scene() is null and routine calls do nothing, but
 * transform() needs an owner.
 */
#include "engine/component.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"

namespace engine {

// Owner, lifecycle flags and order keep their defaults, so a copy starts unattached and not yet
// awoken.
Component::Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}

Component::~Component() {
  if (owner_ && owner_->scene_) {
    owner_->scene_->Routines().StopOwnedBy(this);
    owner_->scene_->Delist(*this);
  }
}

std::string_view Component::DisplayName() const { return owner_ ? owner_->DisplayName() : std::string_view{}; }

Transform& Component::transform() const { return owner_->GetTransform(); }

Scene* Component::scene() const { return owner_ ? owner_->scene_ : nullptr; }

void Component::NoWork(Hook hook) {
  if (Scene* s = scene())
    s->DropIdleHook(*this, hook);
  else
    idleHooks_ |= Bit(hook);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->RefreshActive();
}

RoutineId Component::StartRoutine(Routine routine) {
  Scene* s = scene();
  if (!s || !active_) return {};  // an inactive component cannot run routines
  return s->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId& id) {
  if (Scene* s = scene(); s && id) s->Routines().Stop(id);
  // Cleared even when nothing was stopped, so the caller keeps no stale id.
  id = {};
}

void Component::StopAllRoutines() {
  if (Scene* s = scene()) s->Routines().StopOwnedBy(this);
}

}  // namespace engine
