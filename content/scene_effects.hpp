#pragma once
// The particle bursts and skid-mark emitters of the content: the renderer's
// particle system and trail emitter, with the switches the cars use.
#include "cars/visual_hooks.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/trail_emitter.hpp"

class SceneParticleEffect : public engine::Behaviour<SceneParticleEffect, engine::ParticleSystem>,
                            public ParticleEffect {
 public:
  SceneParticleEffect() = default;
  SceneParticleEffect(engine::ParticlePreset preset, int particlesPerPlay)
      : Behaviour(preset), burst(particlesPerPlay) {}
  // A burst of particles at the object; continuous emission is not used.
  void Play() override {
    ++playCount;
    Emit(burst);
  }
  int PlayCount() const { return playCount; }

 private:
  int burst = 12;
  int playCount = 0;
};

class SkidmarkTrail : public engine::Behaviour<SkidmarkTrail, engine::TrailEmitter>, public TrailEmitterSwitch {
 public:
  void SetEmitting(bool on) override { engine::TrailEmitter::SetEmitting(on); }
  bool IsEmitting() const override { return Emitting(); }
};
