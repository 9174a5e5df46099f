/*
 * Carries out a lane change, from the swipe to the last tween. A swipe picks a neighbouring lane
 * from the spawn record, the TrySteer checks let it through, Steer classes the move as Slow,
 * CloseCall or Normal, and AnimateSteering builds one fixed-clock sequence from the Append steps.
 * Slide, effects and settle are inserted at absolute times; the final callback is appended and so
 * has to be added last. Pausing, crashing and destruction act on the whole sequence from the
 * driving half of the class.
 */
#include <cmath>

#include "cars/car.hpp"
#include "cars/car_movement.hpp"
#include "cars/visual_hooks.hpp"
#include "core/events/all.hpp"
#include "engine/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tweens.hpp"
#include "level/lane.hpp"
#include "scoring/close_call_utils.hpp"

namespace {
// Yaw of the slide, and yaw and overshoot of the settle, per lane-change class.
float SlideFactor(SteerType type) { return type == SteerType::CloseCall ? 0.5f : 0.75f; }
float SettleFactor(SteerType type) { return type == SteerType::CloseCall ? 0.5f : 0.25f; }

engine::TweenHandle Yaw(engine::Transform& t, float degrees, float duration) {
  return engine::Tweens::Rotate(t, engine::Quat::Euler(0, degrees, 0), duration);
}
}  // namespace

void CarMovement::OnSwipeEndDetected(const SwipeEndDetected& e) {
  if (e.IsOverUI) return;
  // A swipe with no sideways travel counts as Right.
  TrySteer(e.EndPosition.x - e.StartPosition.x >= 0 ? SwipeDirection::Right : SwipeDirection::Left);
}

void CarMovement::OnCarControlGained(const CarControlGained& e) {
  if (e.Car == car) isControlled = true;
}

// A rightward swipe moves the car towards smaller world x: the spawn
// record's LeftLane.
void CarMovement::TrySteer(SwipeDirection swipeDirection) {
  if (!carSpawnedEvent) return;
  if (swipeDirection == SwipeDirection::Right)
    TrySteer(carSpawnedEvent->LeftLane.Get());
  else if (swipeDirection == SwipeDirection::Left)
    TrySteer(carSpawnedEvent->RightLane.Get());
}

void CarMovement::TrySteer(Lane* destinationLane) {
  // At the road's edge the lane is null, so the swipe is ignored and the car keeps control.
  if (isPaused || !isControlled || !destinationLane) return;
  Steer(*destinationLane);
}

void CarMovement::Steer(Lane& destinationLane) {
  // Control is spent here, so further swipes do nothing until CarControlGained names this car
  // again.
  isControlled = false;
  SteerType type = SteerType::Normal;
  // Uses the speed before the multiplier: below 5 (0.5 of BaseSpeed 10) the change is Slow, and
  // the close-call test is not run.
  if (speed / BaseSpeed < slowSteerThreshold)
    type = SteerType::Slow;
  else if (const Car* self = car.Get(); self && CloseCallUtils::IsCloseCall(*self, destinationLane, steerDuration))
    type = SteerType::CloseCall;
  AnimateSteering(destinationLane, type);
  // Raised after the sequence is built, so listeners find the steering already set up.
  CarSteerStarted::Invoke(CarSteerStarted(car, &destinationLane, type));
}

void CarMovement::AnimateSteering(Lane& destinationLane, SteerType steerType) {
  // A slow change drops to multiplier 1 at once; the others keep theirs until mid-steer.
  if (steerType == SteerType::Slow) speedMultiplier = DefaultSpeedMultiplier;
  const float x = destinationLane.transform().Position().x;
  const float d = x - transform().Position().x >= 0 ? 1.0f : -1.0f;
  steeringSequence.Kill();
  // While this sequence is active, CruiseControl does not match the car ahead and aims for
  // BaseSpeed.
  steeringSequence = engine::Tweens::Sequence().SetUpdate(engine::Clock::Fixed).SetTarget(*this);
  AppendPreSteerEffects(steeringSequence, steerType);
  AppendSteer(steeringSequence, x, d, steerType);
  AppendMidSteerEffects(steeringSequence, destinationLane, steerType);
  AppendPostSteer(steeringSequence, x, d, steerType);
  AppendPostSteerEffects(steeringSequence);
}

void CarMovement::AppendPreSteerEffects(engine::TweenSequence sequence, SteerType steerType) {
  if (steerType == SteerType::Slow) return;
  sequence.InsertCallback(0, [this] { SetTrailsEmitting(true); });
}

void CarMovement::AppendSteer(engine::TweenSequence sequence, float destinationX, float direction, SteerType steerType) {
  engine::Transform& t = transform();
  const float half = steerDuration * 0.5f;
  sequence.Insert(0, engine::Tweens::MoveX(t, destinationX, steerDuration).SetEase(engine::Ease::OutCubic));
  // With steerRotation 30 a normal change yaws 22.5 degrees and a close call 15, reached at 0.175
  // s and back to 0 at 0.35 s.
  sequence.Insert(0, Yaw(t, SlideFactor(steerType) * steerRotation * direction, half).SetEase(engine::Ease::OutCubic));
  sequence.Insert(half, Yaw(t, 0, half));
}

// Everything at mid-steer runs in one callback, in this order: the
// multiplier, the completion, particles, haptics, shake, flash.
void CarMovement::AppendMidSteerEffects(engine::TweenSequence sequence, Lane& destinationLane, SteerType steerType) {
  const float half = steerDuration * 0.5f;
  // A handle, since the callback runs later, when the reference might no longer hold.
  engine::Handle<Lane> lane(&destinationLane);
  sequence.InsertCallback(half, [this, lane, steerType] {
    // Set before the event, so listeners read the new multiplier and a CarPassed raised from there
    // is not overwritten.
    speedMultiplier = DefaultSpeedMultiplier;
    CarSteerCompleted::Invoke(CarSteerCompleted(car, lane, steerType));
    if (steerType == SteerType::Slow) return;
    if (steerType == SteerType::CloseCall) {
      if (ParticleEffect* p = goldSmoke.Get()) p->Play();
      if (ParticleEffect* p = sparks.Get()) p->Play();
    } else if (ParticleEffect* p = smoke.Get()) {
      p->Play();
    }
    VibrationRequested::Invoke(VibrationRequested(steerType == SteerType::CloseCall ? VibrationType::MediumImpact
                                                                                    : VibrationType::LightImpact));
    if (steerType == SteerType::CloseCall) {
      CameraShakeRequested::Invoke(CameraShakeRequested(closeCallShakeIntensity));
      CameraBlinkRequested::Invoke(CameraBlinkRequested());
    }
  });
  if (steerType == SteerType::Slow) return;
  engine::GameObject* marker = (steerType == SteerType::CloseCall ? closeCallMarker : steeringMarker).Get();
  if (marker) PlayMarker(sequence, marker);
}

void CarMovement::PlayMarker(engine::TweenSequence sequence, engine::GameObject* marker) {
  const float half = steerDuration * 0.5f;
  sequence.Insert(half, engine::Tweens::Scale(marker->GetTransform(), engine::Vec3::One(), markerDuration)
                            .SetEase(engine::Ease::OutQuad));
  PaintableRenderer* renderer = marker->GetComponentInChildren<PaintableRenderer>(true);
  // The fade captures a bare renderer pointer, so that tween is bound to the component behind it.
  auto* owner = dynamic_cast<engine::Component*>(renderer);
  if (!renderer || !owner) return;
  sequence.Insert(half, engine::Tweens::ToAlpha([renderer] { return renderer->GetColor(0, "_BaseColor"); },
                                                [renderer](engine::Color c) { renderer->SetColor(0, "_BaseColor", c); },
                                                0, markerDuration)
                            .SetEase(engine::Ease::Linear)
                            .SetTarget(*owner));
}

void CarMovement::AppendPostSteer(engine::TweenSequence sequence, float destinationX, float direction,
                                  SteerType steerType) {
  if (steerType == SteerType::Slow) return;
  engine::Transform& t = transform();
  const float k2 = SettleFactor(steerType);
  const float half = postSteerDuration * 0.5f;
  // Swings past and back: for direction +1 a normal change yaws to -3.75 degrees and x overshoots
  // by 0.0125 at 0.6 s, and both have settled at 0.85 s.
  sequence.Insert(steerDuration, Yaw(t, k2 * postSteerRotation * direction, half).SetEase(engine::Ease::OutCubic));
  sequence.Insert(steerDuration, engine::Tweens::MoveX(t, destinationX + k2 * postSteerOffset * direction, half)
                                     .SetEase(engine::Ease::OutCubic));
  sequence.Insert(steerDuration + half, Yaw(t, 0, half).SetEase(engine::Ease::InCubic));
  sequence.Insert(steerDuration + half, engine::Tweens::MoveX(t, destinationX, half).SetEase(engine::Ease::InCubic));
}

void CarMovement::AppendPostSteerEffects(engine::TweenSequence sequence) {
  // Lands at the end of what was added before it: at 0.85 s, or at 0.35 s for a slow change, which
  // did not switch the trails on.
  sequence.AppendCallback([this] { SetTrailsEmitting(false); });
}
