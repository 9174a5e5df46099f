#include "level/car_spawner.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "cars/car.hpp"
#include "cars/car_collisions.hpp"
#include "cars/car_movement.hpp"
#include "cars/obstacle.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "core/events/car_events.hpp"
#include "core/events/level_events.hpp"
#include "economy/car_collection.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/stable_sort.hpp"
#include "level/custom_level.hpp"
#include "level/lane.hpp"
#include "level/layout.hpp"

void CarSpawner::Awake() {
  subscriptions.Add(LevelSpawned::Subscribe<&CarSpawner::OnLevelSpawned>(this));
  subscriptions.Add(LevelStarted::Subscribe<&CarSpawner::OnLevelStarted>(this));
  subscriptions.Add(LevelTransitionStarted::Subscribe<&CarSpawner::OnLevelTransitionStarted>(this));
  subscriptions.Add(PauseToggled::Subscribe<&CarSpawner::OnPauseToggled>(this));
  subscriptions.Add(CarPassed::Subscribe<&CarSpawner::OnCarPassed>(this));
  subscriptions.Add(CarCrashed::Subscribe<&CarSpawner::OnCarCrashed>(this));
  subscriptions.Add(CarSteerStarted::Subscribe<&CarSpawner::OnCarSteerStarted>(this));
  levelCars.Listen();
  // Room for what play puts in the lists, so that they never grow in play.
  plan.reserve(kPlanRoom);
  laneOf.reserve(kPlanRoom);
  spawned.reserve(kPlanRoom);
  for (auto* perLane : {&laneBlocked, &laneHeld}) perLane->reserve(kLaneRoom + 1);
  laneDelay.reserve(kLaneRoom + 1);
  lanes.reserve(kLaneRoom);
  laneChanges.reserve(kCarRoom);
  overlaps.reserve(kCarRoom);
  gameObject().ReserveChildren(kCarRoom);
  for (CarSpawnStrategy* strategy : {static_cast<CarSpawnStrategy*>(&defaultStrategy),
                                     static_cast<CarSpawnStrategy*>(&idleStrategy),
                                     static_cast<CarSpawnStrategy*>(&customStrategy)})
    strategy->Reserve(kTemplateRoom, kLaneRoom);
  unlockedTemplates.reserve(kTemplateRoom);
}

// A new road starts from nothing: a hold left by the last road (a
// hand-made level waiting for a pass, left through the level picker) would
// keep its idle traffic from ever starting.
void CarSpawner::OnLevelSpawned(const LevelSpawned& e) {
  isLevel = false;
  spawnCounter = 0;
  clearBeforeNextSpawn = false;
  lanes.clear();
  scene()->FindComponents(lanes);
  engine::StableSortInPlace(lanes.begin(), lanes.end(),
                            [](Lane* a, Lane* b) { return a->transform().Position().x > b->transform().Position().x; });
  customLevel = e.CustomLevel;
  if (!warmRoutine && WarmPools(0)) warmRoutine = StartRoutine(WarmRoutine());
  Restart();
}

// Every template, locked or not: a car unlocked during play finds its pool
// ready too. A budget of 0 only asks whether any pool is short.
bool CarSpawner::WarmPools(int budget) {
  auto* collection = dynamic_cast<CarCollection*>(Collection::Find());
  if (!collection || poolWarmCount <= 0) return false;
  const auto target = static_cast<size_t>(poolWarmCount);
  Obstacle::Reserve(target * collection->Templates.size() + 64);  // every car the pools hold, and the road's own
  bool shortOfCars = false;
  for (const Car* t : collection->Templates) {
    if (!t) continue;
    if (budget > 0) budget -= static_cast<int>(scene()->WarmPool(t->gameObject(), target, static_cast<size_t>(budget)));
    if (scene()->PoolShortfall(t->gameObject(), target) > 0) shortOfCars = true;
  }
  return shortOfCars;
}

// From the next frame on: the frame that lays the first road (the game's
// first frame) copies nothing more for it.
engine::Routine CarSpawner::WarmRoutine() {
  do co_await engine::NextFrame();
  while (WarmPools(poolWarmPerFrame));
  warmRoutine = {};
}

// The budget is the level's own: idle cars spawned or still driving before
// the start neither lower nor raise it.
void CarSpawner::OnLevelStarted(const LevelStarted& e) {
  isLevel = true;
  spawnCounter = e.RequiredProgress;
  clearBeforeNextSpawn = false;
  difficulty = e.Difficulty;
  Restart();
}

void CarSpawner::OnLevelTransitionStarted(const LevelTransitionStarted&) { StopRoutine(spawnRoutine); }

void CarSpawner::OnPauseToggled(const PauseToggled& e) { isPaused = e.IsPaused; }

// A crashed car of the level is squashed away and never passes: another takes its place.
void CarSpawner::OnCarCrashed(const CarCrashed& e) {
  if (levelCars.Contains(e.Car.Get())) ++spawnCounter;
}

void CarSpawner::OnCarSteerStarted(const CarSteerStarted& e) {
  if (e.Car && e.DestinationLane) laneChanges.push_back({e.Car, e.DestinationLane});
}

FloatRange CarSpawner::LevelMarginRange(float levelDifficulty) const {
  return {marginRange.Min(), marginRange.Max() + (marginRange.Min() - marginRange.Max()) * levelDifficulty};
}

void CarSpawner::UnlockedTemplates() {
  unlockedTemplates.clear();
  auto* collection = dynamic_cast<CarCollection*>(Collection::Find());
  if (!collection) return;
  for (const Car* t : collection->Templates) {
    const Collectible* c = t ? t->gameObject().GetComponent<Collectible>() : nullptr;
    if (c && c->IsUnlocked()) unlockedTemplates.push_back(t);
  }
}

// The road shapes its own traffic: its layout scales the level's
// difficulty and the steerable chance (see Layout).
void CarSpawner::GenerateCarSpawns() {
  UnlockedTemplates();
  const Layout* layout = scene()->FindComponent<Layout>();
  const float roadDifficulty = std::clamp(difficulty * (layout ? layout->DifficultyScale : 1), 0.0f, 1.0f);
  const FloatRange levelMargin = LevelMarginRange(roadDifficulty);
  const CustomLevel* custom = customLevel.Get();
  CarSpawnStrategy* strategy = nullptr;
  int count = 0;
  if (custom && !custom->CustomCarSpawns.empty()) {
    if (isLevel) {
      customStrategy.Setup(unlockedTemplates, lanes, levelMargin);
      customStrategy.SetLevel(custom);
      strategy = &customStrategy;
      count = static_cast<int>(custom->CustomCarSpawns.size());
    } else {
      idleStrategy.Setup(unlockedTemplates, lanes, marginRange);
      strategy = &idleStrategy;
    }
  } else if (isLevel) {
    const float chance = LevelSteerableProbabilityC(roadDifficulty) * (layout ? layout->SteerableChanceScale : 1);
    defaultStrategy.Setup(unlockedTemplates, lanes, levelMargin);
    defaultStrategy.SetSteering(steerZRange, chance);
    strategy = &defaultStrategy;
    count = spawnCounter;
  } else {
    idleStrategy.Setup(unlockedTemplates, lanes, marginRange);
    strategy = &idleStrategy;
    count = IdleWaveCount;
  }
  strategy->Generate(count, plan);
  ++planWave;
}

// The plan is replaced before the routine playing the last one is stopped;
// that routine, should it still run (a Restart set off by one of its own
// spawns), ends without reading the new plan.
void CarSpawner::Restart() {
  GenerateCarSpawns();
  StopRoutine(spawnRoutine);
  spawnRoutine = StartRoutine(SpawnRoutine());
}

// Each lane plays its part of the plan on its own clock: an entry held at
// its spawn point holds the entries behind it in its lane, so that they
// keep their planned distance to it, while the other lanes go on. (A queue
// grown back to the start of a closed lane thus holds that lane only; the
// traffic the player must find a gap in keeps coming.) A scripted clear
// holds every lane until the next pass.
engine::Routine CarSpawner::SpawnRoutine() {
  const uint64_t wave = planWave;
  co_await engine::WaitSeconds(waveDelay);
  laneOf.clear();
  for (const CarSpawn& entry : plan)
    laneOf.push_back(static_cast<int>(std::find(lanes.begin(), lanes.end(), entry.Lane) - lanes.begin()));
  laneDelay.assign(lanes.size() + 1, 0);  // the last slot for entries of no known lane
  spawned.assign(plan.size(), false);
  size_t left = plan.size();
  size_t first = 0;  // every entry before it has spawned
  float t = 0;
  while (left > 0 && CanSpawn()) {
    laneBlocked.assign(lanes.size() + 1, false);
    laneHeld.assign(lanes.size() + 1, false);
    for (size_t i = first; i < plan.size() && CanSpawn() && !clearBeforeNextSpawn; ++i) {
      if (spawned[i]) continue;
      const CarSpawn entry = plan[i];
      const size_t lane = std::min(static_cast<size_t>(laneOf[i]), lanes.size());
      if (laneBlocked[lane]) continue;  // an earlier entry of this lane still waits
      if (entry.Time + laneDelay[lane] > t) {
        laneBlocked[lane] = true;
        continue;
      }
      if (entry.CarTemplate && entry.Lane && !IsSpawnPointClear(*entry.CarTemplate, *entry.Lane)) {
        laneBlocked[lane] = laneHeld[lane] = true;
        continue;
      }
      waveDelay = entry.SpawnDuration;
      if (entry.CarTemplate && entry.Lane) Spawn(*entry.CarTemplate, *entry.Lane);
      clearBeforeNextSpawn = entry.ClearBeforeNextSpawn;
      spawned[i] = true;
      --left;
      if (isLevel) --spawnCounter;
      if (wave != planWave) co_return;  // what the spawn set off planned the next wave: that one plays
    }
    while (first < plan.size() && spawned[first]) ++first;
    co_await engine::NextFrame();
    if (!clearBeforeNextSpawn) {
      const float step = isPaused ? 0 : engine::Time::DeltaTime();
      t += step;
      for (size_t lane = 0; lane < laneHeld.size(); ++lane)
        if (laneHeld[lane]) laneDelay[lane] += step;
      waveDelay -= step;
    }
  }
  while (!CanSpawn()) co_await engine::NextFrame();
  Restart();
}

const Lane* CarSpawner::SteeringInto(const Car& car) {
  for (const LaneChange& change : laneChanges)
    if (change.car == &car) return change.destination.Get();
  return nullptr;
}

// A plan is timed for its own cars only: the car spawned last by the plan
// before it, a queue grown back to the start of a closed lane, or a car that
// the player has just swiped across the spawn line may be in the way. The
// entry, and the plan behind it, then waits.
bool CarSpawner::IsSpawnPointClear(const Car& carTemplate, const Lane& lane) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(*scene());
  const CarCollisions* collisions = carTemplate.gameObject().GetComponent<CarCollisions>();
  const CarMovement* movement = carTemplate.gameObject().GetComponent<CarMovement>();
  if (!world || !collisions) return true;
  std::erase_if(laneChanges, [](const LaneChange& c) {
    const CarMovement* m = c.car ? c.car->GetComponent<CarMovement>() : nullptr;
    return !m || !m->IsSteering();
  });
  constexpr float kClearance = 0.1f;
  const engine::Bounds local = collisions->Bounds();
  const engine::Vec3 spawn = lane.transform().Position();
  const bool closed = lane.CanSteer();
  const float speed =
      CarMovement::BaseSpeed * (closed ? CarMovement::SteerableSpeedMultiplier : CarMovement::DefaultSpeedMultiplier);
  const float lookAhead = movement ? movement->LookAheadDistanceAt(speed) : 0;
  const float newMinX = spawn.x + local.center.x - local.extents.x;
  const float newMaxX = spawn.x + local.center.x + local.extents.x;
  // The query reaches into the neighbouring lanes, where a car may be
  // sliding towards this one.
  float reach = local.extents.x;
  for (const Lane* other : lanes) reach = std::max(reach, std::abs(other->transform().Position().x - spawn.x));
  const float rear = spawn.z - 2 * local.extents.z - kClearance;  // the new car's front stands at the spawn point
  const float front = spawn.z + lookAhead;
  world->OverlapBox(overlaps, {spawn.x, spawn.y + local.center.y, (rear + front) * 0.5f},
                    {reach, local.extents.y, (front - rear) * 0.5f}, engine::Quat::Identity(), engine::kAllLayers,
                    engine::TriggerInteraction::Ignore);
  for (const engine::Collider* c : overlaps) {
    const Car* car = c->gameObject().GetComponent<Car>();
    if (!car) continue;
    const engine::Bounds b = c->WorldBounds();
    float minX = b.Min().x, maxX = b.Max().x;
    const Lane* destination = SteeringInto(*car);
    if (destination) {
      const float x = destination->transform().Position().x;
      minX = std::min(minX, x - b.extents.x);
      maxX = std::max(maxX, x + b.extents.x);
    }
    if (maxX <= newMinX || minX >= newMaxX) continue;  // not in the new car's path
    if (b.Min().z < spawn.z + kClearance) return false;  // where the new car would stand
    if (closed || destination) return false;
    const CarMovement* ahead = car->GetComponent<CarMovement>();
    if (ahead && ahead->MultipliedSpeed() < speed - 0.5f) return false;  // the new car would have to brake for it
  }
  return true;
}

void CarSpawner::Spawn(const Car& carTemplate, Lane& lane) {
  const auto k = static_cast<size_t>(std::find(lanes.begin(), lanes.end(), &lane) - lanes.begin());
  Lane* left = k + 1 < lanes.size() ? lanes[k + 1] : nullptr;
  Lane* right = k >= 1 && k < lanes.size() ? lanes[k - 1] : nullptr;
  engine::GameObject& car = scene()->InstantiatePooled(carTemplate.gameObject(), lane.transform().Position(),
                                                       engine::Quat::Identity(), &gameObject());
  CarSpawned::Invoke(CarSpawned(car.GetComponent<Car>(), &lane, left, right));
}
