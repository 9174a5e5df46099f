/*
 * Picks one of two strength sets by the reduced-motion state and hands it to the shake and the
 * blink.
 */
#include "effects/camera/camera_effects_motion.hpp"

#include "core/events/navigation_events.hpp"
#include "effects/camera/camera_blink.hpp"
#include "effects/camera/camera_shake.hpp"
#include "engine/game_object.hpp"

void CameraEffectsMotion::SetStrengths(const CameraEffectStrengths& fullMotion,
                                       const CameraEffectStrengths& reducedMotion) {
  full = fullMotion;
  reduced = reducedMotion;
  // Before Awake the strengths are only stored, and Awake applies them; afterwards a change takes
  // effect at once.
  if (subscription.Active()) Apply(ReducedMotionChanged::IsMotionReduced());
}

void CameraEffectsMotion::Awake() {
  subscription = ReducedMotionChanged::Subscribe([this](const ReducedMotionChanged& e) { Apply(e.IsReduced); });
  Apply(ReducedMotionChanged::IsMotionReduced());
}

// The effects are looked up on each call, and one that is absent is skipped.
void CameraEffectsMotion::Apply(bool isReduced) {
  const CameraEffectStrengths& s = isReduced ? reduced : full;
  if (CameraShake* shake = gameObject().GetComponentInChildren<CameraShake>(true)) shake->SetStrength(s.shake);
  if (CameraBlink* blink = gameObject().GetComponentInChildren<CameraBlink>(true)) blink->SetStrength(s.blink);
}
