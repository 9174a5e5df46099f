/*
 * Restarts a scale tween from zero on every Play, killing the previous one first so that two
 * tweens do not drive the same scale.
 */
#include "ui/panels/ui_pop_in_animation.hpp"

#include "engine/game_object.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tweens.hpp"

void UIPopInAnimation::Play() {
  UIAnimation::Play();
  sequence.Kill();
  transform().SetLocalScale({});
  sequence = engine::Tweens::Sequence()
                 .Append(engine::Tweens::Scale(transform(), 1.0f, duration).SetEase(engine::Ease::OutBack, overshoot))
                 .SetUpdate(engine::Clock::UnscaledFrame)
                 .SetTarget(*this);
}

void UIPopInAnimation::Stop() {
  UIAnimation::Stop();
  sequence.Kill();
  // Restores full size, so stopping halfway does not leave the object partly scaled.
  transform().SetLocalScale(engine::Vec3::One());
}
