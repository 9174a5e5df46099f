#pragma once
// Turns the lanes of the layout and the unlocked car templates into a spawn
// plan. Random choices come from the global random source. A strategy can
// be kept and set up again for every plan (Setup): it reuses its lists and
// fills a plan the caller keeps, so a wave planned in play allocates
// nothing once the lists have grown.
#include <cstddef>
#include <vector>

#include "core/ranges.hpp"
#include "level/car_spawn.hpp"

class CarSpawnStrategy {
 public:
  // The shortest gap behind a car in a closed lane at which a follower of
  // this template can always stop behind it.
  static float SteerableFollowGap(const Car& carTemplate);
  static constexpr float SteerableSpeed = 20;  // a car in a steerable lane
  static constexpr float NpcSpeed = 10;        // ordinary traffic

  CarSpawnStrategy() = default;
  CarSpawnStrategy(const std::vector<const Car*>& carTemplates, const std::vector<Lane*>& lanes,
                   FloatRange marginRange);
  virtual ~CarSpawnStrategy() = default;
  // Room for plans over this many templates and lanes, made ahead of play.
  void Reserve(size_t templates, size_t laneCount);
  // Takes the templates and lanes of the next plan, dropping the last ones.
  void Setup(const std::vector<const Car*>& carTemplates, const std::vector<Lane*>& lanes, FloatRange marginRange);
  // Replaces the plan's entries (its storage kept) with a new plan.
  virtual void Generate(int carCount, std::vector<CarSpawn>& plan) = 0;
  std::vector<CarSpawn> Generate(int carCount) {
    std::vector<CarSpawn> plan;
    Generate(carCount, plan);
    return plan;
  }

 protected:
  static float CalculateCarLength(const Car& carTemplate);
  static float CalculateCarSpeed(bool isSteerable) { return isSteerable ? SteerableSpeed : NpcSpeed; }
  // The gap behind a car is a fresh draw from the margin range; behind a
  // car of a closed lane it is at least the follower's look-ahead, so that
  // the follower sees its leader from the start and stops behind it when
  // the leader brakes at the closure.
  float CalculateSpawnDuration(const Car& carTemplate, bool isSteerable) const;
  // Null only when there is no template to choose from.
  const Car* GetCarTemplate(bool isSteerable) const;
  CarSpawn GenerateEntry(Lane* lane, const CarSpawn* lastLaneSpawn, bool isSteerable) const;
  int IndexOf(const Lane* lane) const;

  std::vector<const Car*> allCarTemplates;
  std::vector<const Car*> npcCarTemplates;
  std::vector<Lane*> lanes;
  FloatRange marginRange;
  std::vector<Lane*> idleLanes;
  std::vector<Lane*> steerableLanes;
  // Per lane, while a plan is made: the index into the plan of its last
  // entry, and of an idle lane its last entry before any move.
  std::vector<int> lastOfLane;
  std::vector<CarSpawn> lastIdle;
  std::vector<bool> hasLastIdle;
};

// Generated levels: streams of ordinary traffic in the idle lanes, with
// some cars moved into steerable lanes, timed to meet the gap they leave.
class DefaultCarSpawnStrategy : public CarSpawnStrategy {
 public:
  DefaultCarSpawnStrategy() = default;
  DefaultCarSpawnStrategy(const std::vector<const Car*>& carTemplates, const std::vector<Lane*>& lanes,
                          FloatRange marginRange, FloatRange steerZRange, float steerableProbabilityC);
  void SetSteering(FloatRange steerZRange, float steerableProbabilityC);
  using CarSpawnStrategy::Generate;
  void Generate(int carCount, std::vector<CarSpawn>& plan) override;

 private:
  CarSpawn ToSteerable(const CarSpawn& carSpawn, Lane* lane, const CarSpawn* lastLaneSpawn) const;
  FloatRange steerZRange;
  float steerableProbabilityC = 0;
};

// Background traffic before a level starts: ordinary cars in the idle lanes only.
class IdleCarSpawnStrategy : public CarSpawnStrategy {
 public:
  using CarSpawnStrategy::CarSpawnStrategy;
  using CarSpawnStrategy::Generate;
  void Generate(int carCount, std::vector<CarSpawn>& plan) override;
};

class CustomLevel;

// Hand-made levels: the scripted spawns, in script order.
class CustomCarSpawnStrategy : public CarSpawnStrategy {
 public:
  CustomCarSpawnStrategy() = default;
  CustomCarSpawnStrategy(const std::vector<const Car*>& carTemplates, const std::vector<Lane*>& lanes,
                         FloatRange marginRange, const CustomLevel* customLevel);
  void SetLevel(const CustomLevel* level) { customLevel = level; }
  using CarSpawnStrategy::Generate;
  void Generate(int carCount, std::vector<CarSpawn>& plan) override;

 private:
  const CustomLevel* customLevel = nullptr;
};
