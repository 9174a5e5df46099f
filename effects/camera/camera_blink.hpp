#pragma once
// A flash of the post-processing volume on the camera's scene object: each
// CameraBlinkRequested shows the effect at full weight (times the strength) and fades it out to 0
// over animationDuration with the tween library's default easing. The fade
// runs on real time (Clock::UnscaledFrame), so a stopped or slowed game clock
// can never leave the screen washed out.
//
// A blink during a running fade flashes again: the running fade is completed
// first (its callbacks run, the weight lands at 0), then the weight is set to
// 1 and a new fade starts from there.
#include "core/event_bus.hpp"
#include "core/events/feedback_events.hpp"
#include "engine/camera/post_process_volume.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/tween/tween_handle.hpp"

class CameraBlink : public engine::Behaviour<CameraBlink> {
 public:
  CameraBlink() = default;
  // A copy keeps the settings; it finds its volume and subscribes on its own
  // creation, and owns no fade.
  CameraBlink(const CameraBlink& other)
      : Behaviour(other), animationDuration(other.animationDuration), strength(other.strength) {}

  // The weight a blink flashes to (content: 1, the full effect; a
  // reduced-motion setting tones it down, 0 never flashes).
  void SetStrength(float s) { strength = s >= 0 && s <= 1 ? s : 1; }

 protected:
  // Finds the volume and sets its weight to 0; without a volume blinks do nothing.
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCameraBlinkRequested(const CameraBlinkRequested& e);

  float animationDuration = 0.25f;  // seconds
  float strength = 1;
  engine::Handle<engine::PostProcessVolume> volume;
  engine::TweenSequence animationSequence;
  Ondrel::Subscription subscription;
};
