/*
 * Collects shake requests into one intensity and, in LateUpdate, offsets the parent rig from its
 * rest position by a random amount within it.
 */
#include "effects/camera/camera_shake.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"

namespace {
// Uniform over the disc: the square root spreads the radius by area.
engine::Vec2 RandomInsideUnitCircle() {
  engine::Rng& random = engine::Random::Cosmetic();
  // A value of 0.25 gives radius 0.5, whose disc holds a quarter of the area.
  float radius = std::sqrt(random.Value01());
  float angle = 2 * engine::kPi * random.Value01();
  return {radius * std::cos(angle), radius * std::sin(angle)};
}
}  // namespace

CameraShake::CameraShake(const CameraShake& other)
    : Behaviour(other),
      decay(other.decay),
      strength(other.strength),
      currentIntensity(other.currentIntensity),
      originalPosition(other.originalPosition) {}

void CameraShake::Awake() {
  if (engine::GameObject* rig = gameObject().Parent()) originalPosition = rig->GetTransform().Position();
  subscription = CameraShakeRequested::Subscribe<&CameraShake::OnCameraShakeRequested>(this);
}

void CameraShake::Shake(float intensity) {
  // The assertion vanishes in builds with NDEBUG, so the check below still keeps a negative,
  // infinite or NaN intensity out of the sum.
  bool valid = intensity >= 0 && std::isfinite(intensity);
  assert(valid && "a shake intensity is a finite radius of at least 0");
  if (valid) currentIntensity += intensity * strength;
}

void CameraShake::LateUpdate() {
  engine::GameObject* rig = gameObject().Parent();
  if (!rig) return;
  engine::Vec3 position = originalPosition;
  if (currentIntensity > 0) {
    engine::Vec2 u = RandomInsideUnitCircle();
    position += engine::Vec3{u.x, u.y, 0} * currentIntensity;
  }
  // Written at intensity 0 too, which takes the last offset back out. Starting from the rest
  // position each time keeps offsets from piling up.
  rig->GetTransform().SetPosition(position);
  // At a decay of 2, an intensity of 1 is gone after half a second.
  currentIntensity = std::max(0.0f, currentIntensity - decay * engine::Time::UnscaledDeltaTime());
}
