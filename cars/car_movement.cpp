#include "cars/car_movement.hpp"

#include <algorithm>

#include "cars/car.hpp"
#include "cars/visual_hooks.hpp"
#include "core/events/all.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/tween/tweens.hpp"
#include "level/lane.hpp"

void CarMovement::Awake() {
  Obstacle::Awake();
  car = GetComponent<Car>();
  speed = BaseSpeed;
  subscriptions.Add(CarSpawned::Subscribe<&CarMovement::OnCarSpawned>(this));
  subscriptions.Add(SwipeEndDetected::Subscribe<&CarMovement::OnSwipeEndDetected>(this));
  subscriptions.Add(CarControlGained::Subscribe<&CarMovement::OnCarControlGained>(this));
  subscriptions.Add(CarCrashed::Subscribe<&CarMovement::OnCarCrashed>(this));
  subscriptions.Add(CarPassed::Subscribe<&CarMovement::OnCarPassed>(this));
  subscriptions.Add(PauseToggled::Subscribe<&CarMovement::OnPauseToggled>(this));
  ResolveParts();
  SetTrailsEmitting(false);
}

namespace {
template <class T>
T* FindPart(engine::GameObject& root, const std::string& name) {
  if (name.empty()) return nullptr;
  engine::GameObject* part = root.FindChild(name);
  return part ? part->GetComponentInChildren<T>(true) : nullptr;
}
}  // namespace

void CarMovement::ResolveParts() {
  engine::GameObject& root = gameObject();
  skidmarkTrails.clear();
  for (const std::string& name : parts.skidmarkTrails)
    if (auto* trail = FindPart<TrailEmitterSwitch>(root, name)) skidmarkTrails.emplace_back(trail);
  smoke = FindPart<ParticleEffect>(root, parts.smoke);
  goldSmoke = FindPart<ParticleEffect>(root, parts.goldSmoke);
  sparks = FindPart<ParticleEffect>(root, parts.sparks);
  steeringMarker = parts.steeringMarker.empty() ? nullptr : root.FindChild(parts.steeringMarker);
  closeCallMarker = parts.closeCallMarker.empty() ? nullptr : root.FindChild(parts.closeCallMarker);
}

// The ray starts at the front face of the generated collider, kept in world
// axes from here on.
void CarMovement::Start() {
  const engine::Vec3 position = transform().Position();
  float maxZ = position.z;
  collider = GetComponent<engine::Collider>();
  if (const engine::Collider* box = collider.Get()) maxZ = box->WorldBounds().Max().z;
  cruiseControlOffset = {0, cruiseControlHeight, maxZ - position.z};
}

void CarMovement::FixedUpdate() {
  if (isPaused) return;
  transform().Translate(engine::Vec3::Forward() * (MultipliedSpeed() * engine::Time::FixedDeltaTime()));
  CruiseControl();
}

float CarMovement::LookAheadDistanceAt(float multipliedSpeed) const {
  return std::max(cruiseControlMinDistance, brakeDuration * multipliedSpeed + cruiseControlMinDistance);
}

// The first hit in the order the query reports them, as the engine gives it.
const Obstacle* CarMovement::FindObstacleAhead() const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(*scene());
  if (!world) return nullptr;
  thread_local std::vector<engine::RaycastHit> hits;
  const engine::Vec3 origin = transform().Position() + cruiseControlOffset;
  world->RaycastAll(hits, origin, transform().Forward(), LookAheadDistance());
  for (const engine::RaycastHit& hit : hits) {
    if (&hit.gameObject() == &gameObject()) continue;
    return Obstacle::On(hit.gameObject());
  }
  return nullptr;
}

// A car matches the speed of what is ahead but never drives faster than it
// cruises: behind a car that has passed (and runs at the pass multiplier) it
// would otherwise speed up, triple that at its own pass, and run into it.
void CarMovement::CruiseControl() {
  const Obstacle* obstacle = FindObstacleAhead();
  float target = BaseSpeed;
  if (obstacle && !steeringSequence.IsActive() && speedMultiplier > 0)
    target = std::min(BaseSpeed, obstacle->MultipliedSpeed() / speedMultiplier);
  AdjustSpeed(target);
  CheckStop(obstacle);
}

// Replaced every fixed step, so the speed closes in on a moving target. The
// tween is bound to this component: it never writes to a destroyed car.
void CarMovement::AdjustSpeed(float target) {
  const float duration = speed > target ? brakeDuration : accelerateDuration;
  adjustSpeedSequence.Kill();
  adjustSpeedSequence = engine::Tweens::To([this] { return speed; }, [this](float v) { speed = v; }, target, duration)
                            .SetEase(engine::Ease::OutQuint)
                            .SetUpdate(engine::Clock::Fixed)
                            .SetTarget(*this);
}

void CarMovement::CheckStop(const Obstacle* obstacle) {
  if (hasStopped || !obstacle || obstacle->IsCar()) return;
  hasStopped = true;
  CarStopped::Invoke(CarStopped(car));
}

void CarMovement::SetTrailsEmitting(bool emitting) {
  for (auto& trail : skidmarkTrails)
    if (TrailEmitterSwitch* t = trail.Get()) t->SetEmitting(emitting);
}

Lane* CarMovement::SpawnLane() const { return carSpawnedEvent ? carSpawnedEvent->Lane.Get() : nullptr; }
Lane* CarMovement::LeftLane() const { return carSpawnedEvent ? carSpawnedEvent->LeftLane.Get() : nullptr; }
Lane* CarMovement::RightLane() const { return carSpawnedEvent ? carSpawnedEvent->RightLane.Get() : nullptr; }

void CarMovement::OnCarSpawned(const CarSpawned& e) {
  if (e.Car != car) return;
  carSpawnedEvent = Ondrel::EventRef<CarSpawned>(&e);
  const Lane* lane = e.Lane.Get();
  speedMultiplier = lane && lane->CanSteer() ? SteerableSpeedMultiplier : DefaultSpeedMultiplier;
}

void CarMovement::OnCarCrashed(const CarCrashed& e) {
  if (e.Car == car) steeringSequence.Kill();
}

void CarMovement::OnCarPassed(const CarPassed& e) {
  if (e.Car == car) speedMultiplier = PassSpeedMultiplier;
}

// The tweens follow the event's state rather than toggling, so two pauses
// in a row (a crash and a time-out in one frame) cannot resume them.
void CarMovement::OnPauseToggled(const PauseToggled& e) {
  isPaused = e.IsPaused;
  if (isPaused) {
    steeringSequence.Pause();
    adjustSpeedSequence.Pause();
  } else {
    steeringSequence.Play();
    adjustSpeedSequence.Play();
  }
}

void CarMovement::OnDestroy() {
  Obstacle::OnDestroy();
  subscriptions.Clear();
  steeringSequence.Kill();
  adjustSpeedSequence.Kill();
}
