#pragma once
// Turns the first crash report of a crash into the failure of the level:
// camera shake and flash, a haptic pulse, the crash post-processing effect
// and a marker that grows on the road under the crash. A revive or its
// refusal resolves the crash: the crashed cars shrink away with the marker.
//
// States: idle (no crashed cars, effect weight 0) -> crash shown (cars
// listed, marker grown, weight 1) -> resolved (marker and cars destroyed,
// weight 0). A resolution without crashed cars (a time-out) does nothing.
//
// The crash animations run on Clock::Frame (game time). Pausing the level
// does not stop game time, so the marker still grows while the revive offer
// is open.
#include <vector>

#include "cars/car.hpp"
#include "core/events/all.hpp"
#include "engine/camera/post_process_volume.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/tween/tween_handle.hpp"
#include "ui/widgets/subscriptions.hpp"

class CrashResolver : public engine::Behaviour<CrashResolver> {
 public:
  static constexpr engine::Clock AnimationClock = engine::Clock::Frame;
  static constexpr float StartAnimationDuration = 0.25f;
  static constexpr float EndAnimationDuration = 0.1f;
  static constexpr float CameraShakeIntensity = 0.5f;

  CrashResolver() = default;
  CrashResolver(const CrashResolver& other) : Behaviour(other), crashMarkerTemplate(other.crashMarkerTemplate) {}

  // Authored: the marker placed on the road (a template outside any scene,
  // which must outlive the resolver). Without one the crash shows no marker
  // and the crashed cars are destroyed directly on resolution.
  void SetCrashMarkerTemplate(const engine::GameObject* markerTemplate) { crashMarkerTemplate = markerTemplate; }

  engine::GameObject* CrashMarker() const { return crashMarker.Get(); }
  size_t CrashedCarCount() const { return crashedCars.size(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnCarCrashed(const CarCrashed& e);
  void OnReviveUsed(const ReviveUsed&) { ResolveCrash(); }
  void OnReviveDeclined(const ReviveDeclined&) { ResolveCrash(); }

  void InitializeCrash(engine::Vec3 position);
  void AnimateCrashIn();
  void ResolveCrash();
  void AnimateCrashOut(std::vector<engine::Handle<Car>> orphanedCars);
  void CompleteRunningAnimation();
  engine::Routine WarmMarkers();
  static constexpr size_t kCrashRoom = 8;  // more cars than one crash takes in
  engine::TweenHandle FadeVolume(float weight, float duration);

  const engine::GameObject* crashMarkerTemplate = nullptr;
  std::vector<engine::Handle<Car>> crashedCars;
  engine::Handle<engine::PostProcessVolume> volume;
  engine::Handle<engine::GameObject> crashMarker;
  engine::TweenSequence animationSequence;
  Subscriptions subscriptions;
};
