#pragma once
// Puts cars on the road. In the idle phase (a layout built, no level
// started) it runs endless waves of background traffic; in a level it spawns
// the level's budget: the required passes plus one for every crashed car of
// the level. Idle traffic never touches the budget. Plans come from the spawn
// strategies and play on the frame clock (Clock::Frame) in a routine of this
// component.
#include <vector>

#include "cars/component_subscriptions.hpp"
#include "core/ranges.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "level/car_spawn.hpp"
#include "level/car_spawn_strategy.hpp"
#include "level/level_cars.hpp"

class Car;
class CustomLevel;
class Lane;
namespace engine {
class Collider;
}
struct LevelSpawned;
struct LevelStarted;
struct LevelTransitionStarted;
struct PauseToggled;
struct CarPassed;
struct CarCrashed;
struct CarSteerStarted;

class CarSpawner : public engine::Behaviour<CarSpawner> {
 public:
  static constexpr int IdleWaveCount = 8;

  // Authored settings.
  FloatRange marginRange{0.5f, 10};
  FloatRange steerZRange{-5, 6.5f};
  // The growth step of the chance that a car is steerable, at difficulty 0
  // and at difficulty 1 (linear between): harder levels ask more swipes.
  float steerableProbabilityC = 0.1f;
  float steerableProbabilityCAtTop = 0.1f;
  // Cars of each template made ready once a road is laid, a few a frame
  // over the first frames, so that play takes every car from a pool: the
  // most of one template seen on the road at once is 14.
  int poolWarmCount = 16;
  int poolWarmPerFrame = 4;

  bool CanSpawn() const { return !isPaused && (spawnCounter > 0 || !isLevel); }
  int SpawnCounter() const { return spawnCounter; }
  bool IsLevel() const { return isLevel; }
  const std::vector<Lane*>& Lanes() const { return lanes; }
  // The margin range of a level of this difficulty: from the authored
  // maximum at 0 down to the minimum at 1.
  FloatRange LevelMarginRange(float levelDifficulty) const;
  float LevelSteerableProbabilityC(float levelDifficulty) const {
    return steerableProbabilityC + (steerableProbabilityCAtTop - steerableProbabilityC) * levelDifficulty;
  }

 protected:
  void Awake() override;
  void OnDestroy() override {
    subscriptions.Clear();
    levelCars.Stop();
  }

 private:
  void OnLevelSpawned(const LevelSpawned& e);
  void OnLevelStarted(const LevelStarted& e);
  void OnLevelTransitionStarted(const LevelTransitionStarted&);
  void OnPauseToggled(const PauseToggled& e);
  void OnCarPassed(const CarPassed&) { clearBeforeNextSpawn = false; }
  void OnCarCrashed(const CarCrashed& e);
  void OnCarSteerStarted(const CarSteerStarted& e);
  void Restart();
  // Copies up to `budget` cars into the pools; true while one is still short.
  bool WarmPools(int budget);
  engine::Routine WarmRoutine();
  // Plans the next wave into `plan`.
  void GenerateCarSpawns();
  // Plays `plan`; a Restart replaces it only as this routine ends.
  engine::Routine SpawnRoutine();
  void Spawn(const Car& carTemplate, Lane& lane);
  // Whether a car from this template can appear in the lane now without
  // meeting another: nothing stands where it would appear, nothing is
  // sliding into the lane there, and nothing it would have to brake for is
  // within its look-ahead (in a closed lane, where every car will brake at
  // the closure, nothing at all).
  bool IsSpawnPointClear(const Car& carTemplate, const Lane& lane);
  // The destination of the car's running lane change, or null.
  const Lane* SteeringInto(const Car& car);
  // Fills unlockedTemplates.
  void UnlockedTemplates();

  // More than play ever needs: entries of a wave, lanes of a layout, cars
  // on the road (its own children) and car templates.
  static constexpr size_t kPlanRoom = 256;
  static constexpr size_t kLaneRoom = 16;
  static constexpr size_t kCarRoom = 128;
  static constexpr size_t kTemplateRoom = 64;

  struct LaneChange {
    engine::Handle<Car> car;
    engine::Handle<Lane> destination;
  };

  bool isLevel = false;
  bool isPaused = false;
  std::vector<Lane*> lanes;
  int spawnCounter = 0;
  float waveDelay = 0;
  float difficulty = 0;
  engine::Handle<CustomLevel> customLevel;
  bool clearBeforeNextSpawn = false;
  engine::RoutineId spawnRoutine;
  engine::RoutineId warmRoutine;
  std::vector<engine::Collider*> overlaps;
  // The running plan and its bookkeeping, the strategies that make plans
  // and the templates they choose from, kept for their storage.
  std::vector<CarSpawn> plan;
  uint64_t planWave = 0;  // counts the plans made
  DefaultCarSpawnStrategy defaultStrategy;
  IdleCarSpawnStrategy idleStrategy;
  CustomCarSpawnStrategy customStrategy;
  std::vector<const Car*> unlockedTemplates;
  std::vector<int> laneOf;
  std::vector<float> laneDelay;
  std::vector<bool> spawned, laneBlocked, laneHeld;
  std::vector<LaneChange> laneChanges;
  LevelCars levelCars;
  ComponentSubscriptions subscriptions;
};
