/*
 * Accumulates an angle while playing and writes it as an absolute rotation about z.
 */
#include "ui/panels/ui_rotate_animation.hpp"

#include "engine/time.hpp"
#include "engine/transform.hpp"

void UIRotateAnimation::Update() {
  if (!isPlaying) return;
  currentRotation += speed * engine::Time::UnscaledDeltaTime();
  transform().SetRotation(engine::Quat::Euler(0, 0, currentRotation));
}
