#pragma once
// A screen, toast or subpanel: shows and hides one block of interface (its
// content) with a fade-and-pop animation and runs a hook when the animation
// has finished.
//
// States: hidden (content inactive), showing (active, no input), shown
// (active, takes input), hiding (active, no input). A new Show or Hide first
// completes the running animation, so the hook of an interrupted animation
// runs exactly once, inside the new call, before the new animation starts.
// Even an unanimated request reaches shown or hidden only at the next tween
// update, never inside the call.
//
// Panel animations run on Clock::UnscaledFrame: the interface keeps moving
// while a level is paused or time is scaled. Only the content's object is
// ever deactivated, so a hidden panel keeps its subscriptions and routines.
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/tween/tween_handle.hpp"
#include "ui/widgets/widget_group.hpp"

class Panel : public engine::Component {
 public:
  static constexpr engine::Clock AnimationClock = engine::Clock::UnscaledFrame;

  virtual void Show(bool shouldAnimate);
  virtual void Hide(bool shouldAnimate);

  bool WasShown() const { return wasShown; }
  // Shown and taking input (the show animation has finished).
  bool IsShown() const;
  bool IsAnimating() const { return animationSequence.IsActive(); }

  // Authored settings.
  void SetContent(WidgetGroup* group) { content = group; }
  WidgetGroup* Content() const { return content.Get(); }
  void SetAnimationDuration(float seconds) { animationDuration = seconds; }
  float AnimationDuration() const { return animationDuration; }
  void SetUseFadeAnimation(bool on) { useFadeAnimation = on; }
  void SetUseScaleAnimation(bool on) { useScaleAnimation = on; }
  void SetScaleOvershoot(float overshoot) { scaleOvershoot = overshoot; }

 protected:
  Panel() = default;
  Panel(const Panel& other);

  // Runs once before the panel's first frame; the base hides at once.
  virtual void Begin() { Hide(false); }
  // The base makes the content take input.
  virtual void OnShow();
  // The base deactivates the content.
  virtual void OnHide();

  void Start() override { Begin(); }

  engine::Handle<WidgetGroup> content;
  float animationDuration = 0.25f;
  bool useFadeAnimation = true;
  bool useScaleAnimation = true;
  float scaleOvershoot = 1;
  bool wasShown = false;

 private:
  void CompleteRunningAnimation();
  void BuildSequence(float alpha, engine::Vec3 scale, engine::Ease ease, float duration, bool showing);

  engine::TweenSequence animationSequence;
};
