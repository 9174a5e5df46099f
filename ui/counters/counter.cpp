/*
 * Keeps two numbers: the target, which changes at once, and the number on display, which a tween
 * moves towards it. Both the tween and a change of format draw through UpdateValue, so a new
 * language can redraw the number in the middle of a count.
 */
#include "ui/counters/counter.hpp"

#include "core/events/navigation_events.hpp"
#include "engine/game_object.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tweens.hpp"
#include "ui/counters/composite_format.hpp"
#include "ui/panels/panel.hpp"

void Counter::OnCreated() {
  engine::Text* label = gameObject().GetComponentInChildren<engine::Text>(true);
  counter = label;
  if (label && !label->GetText().empty()) format.Bind(label->GetText(), [this] { UpdateValue(animatedValue); });
  // The authored text is a key, never a number: show the formatted value at once.
  UpdateValue(animatedValue);
}

void Counter::UpdateValue(int value) {
  animatedValue = value;
  if (engine::Text* label = counter.Get()) {
    FormatCompositeInto(shownText, format.Format(), value);
    label->SetText(shownText);
  }
}

void Counter::Initialize(int newValue) {
  currentValue = newValue;
  // The display is written after Complete, so a number shown by the ending count cannot stay on
  // the label.
  if (animationSequence.IsActive()) animationSequence.Complete();
  UpdateValue(currentValue);
}

void Counter::Set(int newValue) {
  // Repeating the current target also ends a count still running towards it and shows the target
  // at once.
  if (newValue == currentValue || !gameObject().ActiveInHierarchy()) {
    Initialize(newValue);
    return;
  }
  currentValue = newValue;
  if (animationSequence.IsActive()) animationSequence.Kill();
  engine::TweenSequence sequence = engine::Tweens::Sequence().SetUpdate(Panel::AnimationClock).SetTarget(*this);
  // Starts from the number on display, not the old target: a count to 100 replaced at 40 by
  // Set(200) goes on from 40.
  const int from = animatedValue;
  sequence.Append(engine::Tweens::FromTo<int>([this](int v) { UpdateValue(v); }, from, currentValue,
                                              animationDuration)
                      .SetTarget(*this));
  // With reduced motion the number counts without the pulse.
  if (engine::Text* label = counter.Get(); label && !ReducedMotionChanged::IsMotionReduced()) {
    engine::Transform& t = label->transform();
    sequence.Insert(0, engine::Tweens::Scale(t, PulseScale, ScaleDuration).SetEase(engine::Ease::OutCubic));
    // At the default durations the text grows until 0.15 s and shrinks from 0.5 to 0.65 s, after
    // the count.
    sequence.Append(engine::Tweens::Scale(t, 1.0f, ScaleDuration).SetEase(engine::Ease::OutCubic));
  }
  animationSequence = sequence;
}
