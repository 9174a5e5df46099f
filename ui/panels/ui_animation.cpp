/*
 * Leaves an animation already marked as playing untouched at start.
 */
#include "ui/panels/ui_animation.hpp"

void UIAnimation::Start() {
  if (isPlaying) return;
  CheckAutoPlay();
}

void UIAnimation::CheckAutoPlay() {
  if (autoPlay)
    Play();
  else
    Stop();
}
