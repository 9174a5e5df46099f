#pragma once
// The swipe hint of the very first level: shown when a level starts or is
// revived while the saved level index is 0, hidden as soon as a car changes
// lanes (the player has swiped) and when the level ends. Once
// first shown, the hand loops without end (on Clock::UnscaledFrame): it
// slides to the mirrored side, grows to full size and fades out, and starts
// over from where it began.
#include "core/events/car_events.hpp"
#include "core/events/feedback_events.hpp"
#include "core/events/level_events.hpp"
#include "engine/handle.hpp"
#include "engine/tween/tween_handle.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "engine/ui/graphic.hpp"

class TutorialOverlay : public engine::Behaviour<TutorialOverlay, Panel> {
 public:
  void SetHandImage(engine::Graphic* image) { handImage = image; }
  void SetHandAnimationDuration(float seconds) { handAnimationDuration = seconds; }
  bool HandIsAnimating() const { return animationSequence.IsActive(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnShow() override;

 private:
  void TryShow();
  engine::Handle<engine::Graphic> handImage;
  float handAnimationDuration = 1.5f;
  engine::TweenSequence animationSequence;
  Subscriptions subscriptions;
};
