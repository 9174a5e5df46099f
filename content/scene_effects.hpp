#pragma once
// The particle bursts and skid-mark emitters of the content, in front of
// the renderer's particle system and trail emitter on the same object.
#include <cstdint>
#include <string>

#include "cars/visual_hooks.hpp"
#include "engine/handle.hpp"

namespace engine {
class ParticleSystem;
class TrailEmitter;
}

class SceneParticleEffect : public engine::Behaviour<SceneParticleEffect, ParticleEffect> {
 public:
  int burst = 12;  // particles per play
  void Play() override;
  int PlayCount() const { return playCount; }

 protected:
  void Awake() override;

 private:
  engine::Handle<engine::ParticleSystem> particles;
  int playCount = 0;
};

class SkidmarkTrail : public engine::Behaviour<SkidmarkTrail, TrailEmitterSwitch> {
 public:
  void SetEmitting(bool on) override;
  bool IsEmitting() const override { return emitting; }

 protected:
  void Awake() override;

 private:
  engine::Handle<engine::TrailEmitter> trail;
  bool emitting = false;
};
