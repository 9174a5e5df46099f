#include "ui/panels/panel.hpp"

#include <cassert>

#include "engine/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tweens.hpp"

using engine::Vec3;

Panel::Panel(const Panel& other)
    : Component(other),
      content(other.content),
      animationDuration(other.animationDuration),
      useFadeAnimation(other.useFadeAnimation),
      useScaleAnimation(other.useScaleAnimation),
      scaleOvershoot(other.scaleOvershoot) {}

bool Panel::IsShown() const {
  engine::CanvasGroup* group = content.Get();
  return wasShown && !animationSequence.IsActive() && group && group->gameObject().ActiveSelf() &&
         group->BlocksRaycasts();
}

void Panel::Show(bool shouldAnimate) {
  wasShown = true;
  CompleteRunningAnimation();
  if (engine::CanvasGroup* group = content.Get()) {
    group->gameObject().SetActive(true);
    group->SetAlpha(useFadeAnimation ? 0.0f : 1.0f);
    group->SetBlocksRaycasts(false);
    group->transform().SetLocalScale(useScaleAnimation ? Vec3{} : Vec3::One());
  }
  BuildSequence(1, Vec3::One(), engine::Ease::OutBack, shouldAnimate ? animationDuration : 0, true);
}

void Panel::Hide(bool shouldAnimate) {
  CompleteRunningAnimation();
  if (engine::CanvasGroup* group = content.Get()) group->SetBlocksRaycasts(false);
  BuildSequence(useFadeAnimation ? 0.0f : 1.0f, useScaleAnimation ? Vec3{} : Vec3::One(), engine::Ease::InBack,
                shouldAnimate ? animationDuration : 0, false);
}

void Panel::OnShow() {
  if (engine::CanvasGroup* group = content.Get()) group->SetBlocksRaycasts(true);
}

void Panel::OnHide() {
  if (engine::CanvasGroup* group = content.Get()) group->gameObject().SetActive(false);
}

// A completion hook may itself request the opposite animation (the
// transition cover hides as soon as it is shown). That request is completed
// too, before the caller's new animation replaces it: left running, it would
// finish later behind the new one and run its hook out of turn.
void Panel::CompleteRunningAnimation() {
  for (int depth = 0; animationSequence.IsActive(); ++depth) {
    assert(depth < kMaxChainedRequests && "panel hooks keep requesting new animations");
    if (depth >= kMaxChainedRequests) {
      animationSequence.Kill();
      return;
    }
    animationSequence.Complete();
  }
}

void Panel::BuildSequence(float alpha, Vec3 scale, engine::Ease ease, float duration, bool showing) {
  engine::TweenSequence sequence = engine::Tweens::Sequence().SetUpdate(AnimationClock).SetTarget(*this);
  if (engine::CanvasGroup* group = content.Get()) {
    sequence.Insert(0, engine::Tweens::To([group] { return group->Alpha(); },
                                          [group](float a) { group->SetAlpha(a); }, alpha, duration)
                           .SetTarget(*group));
    sequence.Insert(0, engine::Tweens::Scale(group->transform(), scale, duration).SetEase(ease, scaleOvershoot));
  }
  // The sequence is over once its hook runs: a request from inside the hook
  // starts afresh instead of completing the sequence that is calling it.
  sequence.AppendCallback([this, sequence, showing] {
    if (animationSequence == sequence) animationSequence = engine::TweenSequence();
    if (showing)
      OnShow();
    else
      OnHide();
  });
  animationSequence = sequence;
}
