#pragma once
// Sets the strengths of the camera shake and blink on its object and below
// it for the motion the player wants: the full ones, or the toned-down ones
// while motion is reduced (the player's setting or the device's wish). It
// follows ReducedMotionChanged, from the state last announced on; a jolt or
// flash already running keeps what it started with.
#include "core/event_bus.hpp"
#include "engine/component.hpp"

struct CameraEffectStrengths {
  float shake = 1;  // scale of every shake request
  float blink = 1;  // weight a blink flashes to, 0 to 1
};

class CameraEffectsMotion final : public engine::Behaviour<CameraEffectsMotion> {
 public:
  CameraEffectsMotion() = default;
  // A copy keeps the strengths; it subscribes on its own creation.
  CameraEffectsMotion(const CameraEffectsMotion& other)
      : Behaviour(other), full(other.full), reduced(other.reduced) {}

  void SetStrengths(const CameraEffectStrengths& fullMotion, const CameraEffectStrengths& reducedMotion);

 protected:
  void Awake() override;
  void OnDestroy() override { subscription.Reset(); }

 private:
  void Apply(bool isReduced);

  CameraEffectStrengths full;
  CameraEffectStrengths reduced;
  Ondrel::Subscription subscription;
};
