#pragma once
// Puts cars on the road. In the idle phase (a layout built, no level
// started) it runs endless waves of background traffic; in a level it spawns
// the level's budget: the required passes plus one for every crash and every
// unscored pass. Plans come from the spawn strategies and play on the frame
// clock (Clock::Frame) in a routine of this component.
#include <vector>

#include "cars/component_subscriptions.hpp"
#include "core/ranges.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "level/car_spawn.hpp"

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

class CarSpawner : public engine::Behaviour<CarSpawner> {
 public:
  static constexpr int IdleWaveCount = 8;

  // Authored settings.
  FloatRange marginRange{0.5f, 10};
  FloatRange steerZRange{-5, 6.5f};
  float steerableProbabilityC = 0.1f;

  bool CanSpawn() const { return !isPaused && (spawnCounter > 0 || !isLevel); }
  int SpawnCounter() const { return spawnCounter; }
  bool IsLevel() const { return isLevel; }
  const std::vector<Lane*>& Lanes() const { return lanes; }
  // The margin range of a level of this difficulty: from the authored
  // maximum at 0 down to the minimum at 1.
  FloatRange LevelMarginRange(float levelDifficulty) const;

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnLevelSpawned(const LevelSpawned& e);
  void OnLevelStarted(const LevelStarted& e);
  void OnLevelTransitionStarted(const LevelTransitionStarted&);
  void OnPauseToggled(const PauseToggled& e);
  void OnCarPassed(const CarPassed& e);
  void OnCarCrashed(const CarCrashed&) { ++spawnCounter; }
  void Restart();
  std::vector<CarSpawn> GenerateCarSpawns() const;
  engine::Routine SpawnRoutine(std::vector<CarSpawn> plan);
  void Spawn(const Car& carTemplate, Lane& lane);
  // No car stands where a new one from this template would appear.
  bool IsSpawnPointClear(const Car& carTemplate, const Lane& lane);
  std::vector<const Car*> UnlockedTemplates() const;

  bool isLevel = false;
  bool isPaused = false;
  std::vector<Lane*> lanes;
  int spawnCounter = 0;
  float waveDelay = 0;
  float difficulty = 0;
  engine::Handle<CustomLevel> customLevel;
  bool clearBeforeNextSpawn = false;
  engine::RoutineId spawnRoutine;
  std::vector<engine::Collider*> overlaps;
  ComponentSubscriptions subscriptions;
};
