#pragma once
// A car's driving and steering. Every fixed step (Clock::Fixed) it drives
// along world +z at its multiplied speed and matches the speed of the
// obstacle its look-ahead ray finds; a swipe moves the car that holds
// control into the neighbouring lane with a fixed-clock tween sequence.
#include <vector>

#include "cars/component_subscriptions.hpp"
#include "cars/obstacle.hpp"
#include "cars/visual_hooks.hpp"
#include "core/enums.hpp"
#include "core/events/car_events.hpp"
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/reserved_vector.hpp"
#include "engine/tween/tween_handle.hpp"

class Car;
class Lane;
class ParticleEffect;
class TrailEmitterSwitch;
namespace engine {
class Collider;
}
struct SwipeEndDetected;
struct CarControlGained;
struct CarCrashed;
struct CarPassed;
struct PauseToggled;

class CarMovement : public engine::Behaviour<CarMovement, Obstacle> {
 public:
  static constexpr bool kReusable = true;
  static constexpr float BaseSpeed = 10;
  static constexpr float DefaultSpeedMultiplier = 1;
  static constexpr float SteerableSpeedMultiplier = 2;
  static constexpr float PassSpeedMultiplier = 3;

  CarMovement() { skidmarkTrails.reserve(2); }

  // Authored references into the car's own tree, resolved by name in Awake
  // (copies of a template must point into their own tree).
  struct Parts {
    std::vector<std::string> skidmarkTrails;
    std::string smoke, goldSmoke, sparks, steeringMarker, closeCallMarker;
  };
  Parts parts;

  float Speed() const { return speed; }
  float MultipliedSpeed() const override { return speed * speedMultiplier; }
  bool IsCar() const override { return true; }
  float SpeedMultiplier() const { return speedMultiplier; }
  bool IsControlled() const { return isControlled; }
  bool IsSteering() const { return steeringSequence.IsActive(); }
  bool HasStopped() const { return hasStopped; }
  bool IsPaused() const { return isPaused; }
  float SteerDuration() const { return steerDuration; }
  // The lanes of the car's spawn record (null before it arrived or at the edge).
  Lane* SpawnLane() const;
  Lane* LeftLane() const;
  Lane* RightLane() const;
  // Look-ahead distance at the current speed, and at a given multiplied speed.
  float LookAheadDistance() const { return LookAheadDistanceAt(MultipliedSpeed()); }
  float LookAheadDistanceAt(float multipliedSpeed) const;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // Driving (car_movement.cpp).
  void OnCarSpawned(const CarSpawned& e);
  void OnCarCrashed(const CarCrashed& e);
  void OnCarPassed(const CarPassed& e);
  void OnPauseToggled(const PauseToggled& e);
  void CruiseControl();
  const Obstacle* FindObstacleAhead() const;
  void AdjustSpeed(float target);
  void CheckStop(const Obstacle* obstacle);
  void SetTrailsEmitting(bool emitting);
  void ResolveParts();

  // Steering (car_steering.cpp).
  void OnSwipeEndDetected(const SwipeEndDetected& e);
  void OnCarControlGained(const CarControlGained& e);
  void TrySteer(SwipeDirection swipeDirection);
  void TrySteer(Lane* destinationLane);
  void Steer(Lane& destinationLane);
  void AnimateSteering(Lane& destinationLane, SteerType steerType);
  void AppendPreSteerEffects(engine::TweenSequence sequence, SteerType steerType);
  void AppendSteer(engine::TweenSequence sequence, float destinationX, float direction, SteerType steerType);
  void AppendMidSteerEffects(engine::TweenSequence sequence, Lane& destinationLane, SteerType steerType);
  void AppendPostSteer(engine::TweenSequence sequence, float destinationX, float direction, SteerType steerType);
  void AppendPostSteerEffects(engine::TweenSequence sequence);
  void PlayMarker(engine::TweenSequence sequence, engine::GameObject* marker);

  // Reserved when built (a car has two), so copies hold the storage too.
  engine::ReservedVector<InterfaceRef<TrailEmitterSwitch>> skidmarkTrails;
  InterfaceRef<ParticleEffect> smoke, goldSmoke, sparks;
  engine::Handle<engine::GameObject> steeringMarker, closeCallMarker;

  float cruiseControlMinDistance = 0.5f;
  float cruiseControlHeight = 0.25f;
  float brakeDuration = 0.15f;
  float accelerateDuration = 0.5f;
  float slowSteerThreshold = 0.5f;
  float steerDuration = 0.35f;
  float steerRotation = 30;
  float postSteerDuration = 0.5f;
  float postSteerRotation = -15;
  float postSteerOffset = 0.05f;
  float markerDuration = 0.2f;
  float closeCallShakeIntensity = 0.25f;
  engine::Vec3 cruiseControlOffset{};
  bool isPaused = false;
  engine::Handle<Car> car;
  engine::Handle<engine::Collider> collider;  // the generated box, found before the first frame
  Ondrel::EventRef<CarSpawned> carSpawnedEvent;
  bool isControlled = false;
  float speedMultiplier = 0;
  engine::TweenHandle adjustSpeedSequence;
  engine::TweenSequence steeringSequence;
  bool hasStopped = false;
  float speed = BaseSpeed;
  ComponentSubscriptions subscriptions;
};
