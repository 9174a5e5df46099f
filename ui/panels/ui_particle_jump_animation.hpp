#pragma once
// Sprites that fly from a source element to a destination element along a
// curved path, one after another (used to fly currency into a counter). Each
// grows to `rescale` in the first half of its flight, shrinks back to 1 in
// the second, and vanishes on arrival. The jump runs on real time
// (Clock::UnscaledFrame). A new Play discards the running jump: every sprite
// goes back to the source at once and keeps its scale until its own start.
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/tween/tween_handle.hpp"
#include "ui/panels/ui_animation.hpp"

class UIParticleJumpAnimation : public engine::Behaviour<UIParticleJumpAnimation, UIAnimation> {
 public:
  UIParticleJumpAnimation() = default;
  // A copy makes its own sprites when it wakes.
  UIParticleJumpAnimation(const UIParticleJumpAnimation& other);

  // Replaces the base: isPlaying is not changed.
  void Play() override;

  // Authored settings.
  void SetParticleTemplate(const engine::GameObject* templ) { particleTemplate = templ; }
  void SetParticleCount(int count) { particleCount = count; }
  void SetSource(engine::GameObject* object) { source = object; }
  void SetDestination(engine::GameObject* object) { destination = object; }
  void SetInterval(float seconds) { interval = seconds; }
  void SetDuration(float seconds) { duration = seconds; }
  void SetRescale(float value) { rescale = value; }
  void SetJumpMultiplier(float value) { jumpMultiplier = value; }
  void SetVibrationsEnabled(bool on) { vibrationsEnabled = on; }

  const std::vector<engine::Handle<engine::GameObject>>& Particles() const { return particles; }
  // A point beside the straight line from `from` to `to`, in the screen
  // plane, at most jumpMultiplier times their distance away; r in [-1, 1]
  // picks the side and the distance.
  engine::Vec3 CalculateRandomWaypoint(engine::Vec3 from, engine::Vec3 to, float r) const;

 protected:
  void Awake() override { Spawn(); }

 private:
  void Spawn();
  void AddParticleJump(engine::TweenSequence& jump, engine::GameObject& particle, float at);

  const engine::GameObject* particleTemplate = nullptr;
  int particleCount = 5;
  engine::Handle<engine::GameObject> source;
  engine::Handle<engine::GameObject> destination;
  float interval = 0.1f;
  float duration = 0.5f;
  float rescale = 2;
  float jumpMultiplier = 0.25f;
  bool vibrationsEnabled = false;
  std::vector<engine::Handle<engine::GameObject>> particles;
  engine::TweenSequence sequence;
};
