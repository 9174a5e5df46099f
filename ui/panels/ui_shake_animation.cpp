/*
 * While playing, each frame moves the angle by speed times real delta time, clamps it and writes
 * it as the rotation.
 */
#include "ui/panels/ui_shake_animation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/events/navigation_events.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"

void UIShakeAnimation::Update() {
  if (!isPlaying) return;
  if (ReducedMotionChanged::IsMotionReduced()) {
    transform().SetRotation(engine::Quat::Identity());
    return;
  }
  currentRotation =
      std::clamp(currentRotation + speed * engine::Time::UnscaledDeltaTime() * direction, -limit, limit);
  transform().SetRotation(engine::Quat::Euler(0, 0, currentRotation));
  // The clamp returns the bound itself, so the difference is exactly 0 there: with limit 30, 29.5
  // plus 1 becomes 30 and the direction flips.
  if (std::fabs(std::fabs(currentRotation) - limit) < std::numeric_limits<float>::denorm_min()) direction = -direction;
}

void UIShakeAnimation::Stop() {
  UIAnimation::Stop();
  transform().SetRotation(engine::Quat::Identity());
}
