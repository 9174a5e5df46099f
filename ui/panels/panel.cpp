/*
 * Drives the content's alpha, scale and input through one tween sequence per Show or Hide. Both
 * complete the running sequence, prepare the content and call BuildSequence, whose last step runs
 * OnShow or OnHide. Input is blocked as soon as either begins and comes back in OnShow.
 */
#include "ui/panels/panel.hpp"

#include "engine/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tweens.hpp"

using engine::Vec3;

// wasShown and the running sequence are left out, so a copy starts as never shown and does not
// share the original's animation.
Panel::Panel(const Panel& other)
    : Component(other),
      content(other.content),
      animationDuration(other.animationDuration),
      useFadeAnimation(other.useFadeAnimation),
      useScaleAnimation(other.useScaleAnimation),
      scaleOvershoot(other.scaleOvershoot) {}

bool Panel::IsShown() const {
  WidgetGroup* group = content.Get();
  return wasShown && !animationSequence.IsActive() && group && group->gameObject().ActiveSelf() &&
         group->BlocksRaycasts();
}

void Panel::Show(bool shouldAnimate) {
  wasShown = true;
  // Must come before SetActive(true): completing an interrupted hide runs OnHide, which would
  // otherwise deactivate the content just activated.
  CompleteRunningAnimation();
  if (WidgetGroup* group = content.Get()) {
    group->gameObject().SetActive(true);
    group->SetAlpha(useFadeAnimation ? 0.0f : 1.0f);
    group->SetBlocksRaycasts(false);
    group->transform().SetLocalScale(useScaleAnimation ? Vec3{} : Vec3::One());
  }
  BuildSequence(1, Vec3::One(), engine::Ease::OutBack, shouldAnimate ? animationDuration : 0, true);
}

void Panel::Hide(bool shouldAnimate) {
  CompleteRunningAnimation();
  if (WidgetGroup* group = content.Get()) group->SetBlocksRaycasts(false);
  // A disabled effect targets its resting value, 1, so the content stays as it is until OnHide
  // deactivates it.
  BuildSequence(useFadeAnimation ? 0.0f : 1.0f, useScaleAnimation ? Vec3{} : Vec3::One(), engine::Ease::InBack,
                shouldAnimate ? animationDuration : 0, false);
}

void Panel::OnShow() {
  if (WidgetGroup* group = content.Get()) group->SetBlocksRaycasts(true);
}

void Panel::OnHide() {
  if (WidgetGroup* group = content.Get()) group->gameObject().SetActive(false);
}

void Panel::CompleteRunningAnimation() {
  if (animationSequence.IsActive()) animationSequence.Complete();
}

void Panel::BuildSequence(float alpha, Vec3 scale, engine::Ease ease, float duration, bool showing) {
  engine::TweenSequence sequence = engine::Tweens::Sequence().SetUpdate(AnimationClock).SetTarget(*this);
  // Without content the sequence holds just the callback, so the hook still runs.
  if (WidgetGroup* group = content.Get()) {
    sequence.Insert(0, engine::Tweens::To([group] { return group->Alpha(); },
                                          [group](float a) { group->SetAlpha(a); }, alpha, duration)
                           .SetTarget(*group));
    sequence.Insert(0, engine::Tweens::Scale(group->transform(), scale, duration).SetEase(ease, scaleOvershoot));
  }
  if (showing)
    sequence.AppendCallback([this] { OnShow(); });
  else
    sequence.AppendCallback([this] { OnHide(); });
  animationSequence = sequence;
}
