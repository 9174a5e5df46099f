#include "level/car_spawner.hpp"

#include <algorithm>
#include <memory>

#include "cars/car.hpp"
#include "cars/car_collisions.hpp"
#include "engine/physics/physics_world.hpp"
#include "core/events/car_events.hpp"
#include "core/events/level_events.hpp"
#include "economy/car_collection.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "level/car_spawn_strategy.hpp"
#include "level/custom_level.hpp"
#include "level/lane.hpp"

void CarSpawner::Awake() {
  subscriptions.Add(LevelSpawned::Subscribe<&CarSpawner::OnLevelSpawned>(this));
  subscriptions.Add(LevelStarted::Subscribe<&CarSpawner::OnLevelStarted>(this));
  subscriptions.Add(LevelTransitionStarted::Subscribe<&CarSpawner::OnLevelTransitionStarted>(this));
  subscriptions.Add(PauseToggled::Subscribe<&CarSpawner::OnPauseToggled>(this));
  subscriptions.Add(CarPassed::Subscribe<&CarSpawner::OnCarPassed>(this));
  subscriptions.Add(CarCrashed::Subscribe<&CarSpawner::OnCarCrashed>(this));
}

void CarSpawner::OnLevelSpawned(const LevelSpawned& e) {
  isLevel = false;
  spawnCounter = 0;
  lanes.clear();
  scene()->FindComponents(lanes);
  std::stable_sort(lanes.begin(), lanes.end(),
                   [](Lane* a, Lane* b) { return a->transform().Position().x > b->transform().Position().x; });
  customLevel = e.CustomLevel;
  Restart();
}

void CarSpawner::OnLevelStarted(const LevelStarted& e) {
  isLevel = true;
  spawnCounter += e.RequiredProgress;
  clearBeforeNextSpawn = false;
  difficulty = e.Difficulty;
  Restart();
}

void CarSpawner::OnLevelTransitionStarted(const LevelTransitionStarted&) { StopRoutine(spawnRoutine); }

void CarSpawner::OnPauseToggled(const PauseToggled& e) { isPaused = e.IsPaused; }

void CarSpawner::OnCarPassed(const CarPassed& e) {
  clearBeforeNextSpawn = false;
  if (!e.IsScored) ++spawnCounter;
}

FloatRange CarSpawner::LevelMarginRange(float levelDifficulty) const {
  return {marginRange.Min(), marginRange.Max() + (marginRange.Min() - marginRange.Max()) * levelDifficulty};
}

std::vector<const Car*> CarSpawner::UnlockedTemplates() const {
  std::vector<const Car*> out;
  auto* collection = dynamic_cast<CarCollection*>(Collection::Find());
  if (!collection) return out;
  for (const Car* t : collection->Templates) {
    const Collectible* c = t ? t->gameObject().GetComponent<Collectible>() : nullptr;
    if (c && c->IsUnlocked()) out.push_back(t);
  }
  return out;
}

std::vector<CarSpawn> CarSpawner::GenerateCarSpawns() const {
  std::vector<const Car*> templates = UnlockedTemplates();
  const FloatRange levelMargin = LevelMarginRange(difficulty);
  const CustomLevel* custom = customLevel.Get();
  std::unique_ptr<CarSpawnStrategy> strategy;
  int count = 0;
  if (custom && !custom->CustomCarSpawns.empty()) {
    if (isLevel) {
      strategy = std::make_unique<CustomCarSpawnStrategy>(templates, lanes, levelMargin, custom);
      count = static_cast<int>(custom->CustomCarSpawns.size());
    } else {
      strategy = std::make_unique<IdleCarSpawnStrategy>(templates, lanes, marginRange);
    }
  } else if (isLevel) {
    strategy = std::make_unique<DefaultCarSpawnStrategy>(templates, lanes, levelMargin, steerZRange, steerableProbabilityC);
    count = spawnCounter;
  } else {
    strategy = std::make_unique<IdleCarSpawnStrategy>(templates, lanes, marginRange);
    count = IdleWaveCount;
  }
  return strategy->Generate(count);
}

void CarSpawner::Restart() {
  std::vector<CarSpawn> plan = GenerateCarSpawns();
  StopRoutine(spawnRoutine);
  spawnRoutine = StartRoutine(SpawnRoutine(std::move(plan)));
}

engine::Routine CarSpawner::SpawnRoutine(std::vector<CarSpawn> plan) {
  co_await engine::WaitSeconds(waveDelay);
  size_t i = 0;
  float t = 0;
  while (i < plan.size() && CanSpawn()) {
    while (i < plan.size() && CanSpawn() && plan[i].Time <= t && !clearBeforeNextSpawn) {
      const CarSpawn& entry = plan[i];
      if (entry.CarTemplate && entry.Lane && !IsSpawnPointClear(*entry.CarTemplate, *entry.Lane)) break;
      waveDelay = entry.SpawnDuration;
      if (entry.CarTemplate && entry.Lane) Spawn(*entry.CarTemplate, *entry.Lane);
      clearBeforeNextSpawn = entry.ClearBeforeNextSpawn;
      ++i;
      --spawnCounter;
    }
    co_await engine::NextFrame();
    if (!clearBeforeNextSpawn) {
      const float step = isPaused ? 0 : engine::Time::DeltaTime();
      t += step;
      waveDelay -= step;
    }
  }
  while (!CanSpawn()) co_await engine::NextFrame();
  Restart();
}

// A plan is timed for its own cars only: the car spawned last by the plan
// before it, or a queue grown back to the start of a closed lane, may
// still stand at the spawn point. A car put there would crash at once, so
// the entry, and the plan behind it, waits until the point is clear.
bool CarSpawner::IsSpawnPointClear(const Car& carTemplate, const Lane& lane) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(*scene());
  const CarCollisions* collisions = carTemplate.gameObject().GetComponent<CarCollisions>();
  if (!world || !collisions) return true;
  const engine::Bounds local = collisions->Bounds();
  const engine::Vec3 center = lane.transform().Position() + engine::Vec3{local.center.x, local.center.y, -local.extents.z};
  constexpr float kClearance = 0.1f;
  world->OverlapBox(overlaps, center, local.extents + engine::Vec3{0, 0, kClearance}, engine::Quat::Identity(),
                    engine::kAllLayers, engine::TriggerInteraction::Ignore);
  for (const engine::Collider* c : overlaps)
    if (c->gameObject().GetComponent<Car>()) return false;
  return true;
}

void CarSpawner::Spawn(const Car& carTemplate, Lane& lane) {
  const auto k = static_cast<size_t>(std::find(lanes.begin(), lanes.end(), &lane) - lanes.begin());
  Lane* left = k + 1 < lanes.size() ? lanes[k + 1] : nullptr;
  Lane* right = k >= 1 && k < lanes.size() ? lanes[k - 1] : nullptr;
  engine::GameObject& car = scene()->Instantiate(carTemplate.gameObject(), lane.transform().Position(),
                                                 engine::Quat::Identity(), &gameObject());
  CarSpawned::Invoke(CarSpawned(car.GetComponent<Car>(), &lane, left, right));
}
