#pragma once
// The particle bursts and skid-mark emitters of the content. They keep the
// state the renderer draws from (bursts played, emission on or off); in a
// headless run nothing draws them and they cost next to nothing.
#include <cstdint>
#include <string>

#include "cars/visual_hooks.hpp"

class SceneParticleEffect : public engine::Behaviour<SceneParticleEffect, ParticleEffect> {
 public:
  std::string preset;  // "smoke", "gold smoke", "sparks", "confetti"
  void Play() override { ++playCount; }
  int PlayCount() const { return playCount; }

 private:
  int playCount = 0;
};

class SkidmarkTrail : public engine::Behaviour<SkidmarkTrail, TrailEmitterSwitch> {
 public:
  void SetEmitting(bool on) override { emitting = on; }
  bool IsEmitting() const override { return emitting; }

 private:
  bool emitting = false;
};
