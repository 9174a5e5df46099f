#include "effects/camera/camera_blink.hpp"

#include "engine/game_object.hpp"
#include "engine/tween/tweens.hpp"

namespace {
// Bound to the volume, so the fade stops before it could outlive it.
engine::TweenHandle FadeWeight(engine::PostProcessVolume& volume, float weight, float duration) {
  engine::PostProcessVolume* v = &volume;
  return engine::Tweens::To([v] { return v->Weight(); }, [v](float w) { v->SetWeight(w); }, weight, duration)
      .SetTarget(volume);
}
}  // namespace

void CameraBlink::Awake() {
  volume = GetComponent<engine::PostProcessVolume>();
  if (engine::PostProcessVolume* v = volume.Get()) v->SetWeight(0);
  subscription = CameraBlinkRequested::Subscribe<&CameraBlink::OnCameraBlinkRequested>(this);
}

void CameraBlink::OnDestroy() {
  subscription.Reset();
  animationSequence.Kill();
}

void CameraBlink::OnCameraBlinkRequested(const CameraBlinkRequested&) {
  engine::PostProcessVolume* v = volume.Get();
  if (!v) return;
  // Completing after the flash would put the weight back at 0 and swallow it.
  animationSequence.Complete();
  v->SetWeight(strength);
  animationSequence = engine::Tweens::Sequence()
                          .Append(FadeWeight(*v, 0, animationDuration))
                          .SetUpdate(engine::Clock::UnscaledFrame)
                          .SetTarget(*v);
}
