/*
 * Fetches the particle system and the trail emitter when the components wake, then passes play and
 * emit calls on to them; a missing one is skipped, while playCount and emitting still change.
 */
#include "content/scene_effects.hpp"

#include "engine/game_object.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/trail_emitter.hpp"

void SceneParticleEffect::Awake() { particles = GetComponent<engine::ParticleSystem>(); }

void SceneParticleEffect::Play() {
  ++playCount;
  if (engine::ParticleSystem* p = particles.Get()) p->Emit(burst);
}

void SkidmarkTrail::Awake() { trail = GetComponent<engine::TrailEmitter>(); }

void SkidmarkTrail::SetEmitting(bool on) {
  emitting = on;
  if (engine::TrailEmitter* t = trail.Get()) t->SetEmitting(on);
}
