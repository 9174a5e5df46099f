/*
 * Moves a slider towards a target value with a tween and passes the truncated target to an
 * optional counter. ShowValue records each step, so a slide that replaces another starts where the
 * bar stands.
 */
#include "ui/counters/progress_bar.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "ui/panels/panel.hpp"

namespace {
// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. NaN and infinity give 0,
// because converting them to int is undefined.
int Truncated(float value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::trunc(value));
}
}  // namespace

void ProgressBar::OnCreated() {
  slider = gameObject().GetComponentInChildren<WidgetSlider>(true);
  counter = gameObject().GetComponentInChildren<Counter>(true);
}

void ProgressBar::ShowValue(float value) {
  animatedValue = value;
  if (WidgetSlider* s = slider.Get()) s->SetValue(value);
}

void ProgressBar::Initialize(float newValue) {
  currentValue = newValue;
  if (animationSequence.IsActive()) animationSequence.Complete();
  ShowValue(currentValue);
  if (Counter* c = counter.Get()) c->Initialize(Truncated(newValue));
}

void ProgressBar::Set(float newValue) {
  if (newValue == currentValue || !gameObject().ActiveInHierarchy()) {
    Initialize(newValue);
    // No sequence is built on this path, so the hook is called directly.
    OnAnimationFinished();
    return;
  }
  currentValue = newValue;
  if (animationSequence.IsActive()) animationSequence.Kill();
  engine::TweenSequence sequence = engine::Tweens::Sequence().SetUpdate(Panel::AnimationClock).SetTarget(*this);
  sequence.Append(engine::Tweens::FromTo<float>([this](float v) { ShowValue(v); }, animatedValue, currentValue,
                                                animationDuration)
                      .SetTarget(*this));
  sequence.AppendCallback([this] { OnAnimationFinished(); });
  animationSequence = sequence;
  // The counter animates by itself with its own duration; a move from 0.4 to 0.9 leaves its target
  // at 0.
  if (Counter* c = counter.Get()) c->Set(Truncated(newValue));
}
