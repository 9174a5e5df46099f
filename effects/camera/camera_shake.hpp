#pragma once
// A decaying random jolt of the camera rig (the camera's parent). Each
// CameraShakeRequested adds its intensity, so requests add up; after all frame
// updates the rig is placed at its rest position plus a random offset in the
// world x-y plane no longer than the current intensity, and the intensity
// then falls by `decay` per second of real time (Clock::UnscaledFrame), so a
// shake dies out at the same pace while the game is paused or slowed. At
// intensity 0 the rig sits exactly at its rest position.
#include "core/event_bus.hpp"
#include "core/events/feedback_events.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"

class CameraShake : public engine::Behaviour<CameraShake> {
 public:
  CameraShake() = default;
  // A copy keeps the settings; it subscribes on its own creation.
  CameraShake(const CameraShake& other);

  float CurrentIntensity() const { return currentIntensity; }
  // Scales every request (content: 1 shakes as asked; a reduced-motion
  // setting tones it down, 0 keeps the camera still).
  void SetStrength(float s) { strength = s >= 0 && s < 100 ? s : 1; }

 protected:
  // The rest position is the rig's world position at creation.
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override { subscription.Reset(); }

 private:
  void OnCameraShakeRequested(const CameraShakeRequested& e) { Shake(e.Intensity); }
  void Shake(float intensity);

  float decay = 2;  // intensity per second
  float strength = 1;
  float currentIntensity = 0;
  engine::Vec3 originalPosition;
  Ondrel::Subscription subscription;
};
