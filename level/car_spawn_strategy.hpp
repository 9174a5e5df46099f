#pragma once
// Turns the lanes of the layout and the unlocked car templates into a spawn
// plan. A strategy is made for one plan. Random choices come from the
// global random source.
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

  CarSpawnStrategy(std::vector<const Car*> carTemplates, std::vector<Lane*> lanes, FloatRange marginRange);
  virtual ~CarSpawnStrategy() = default;
  virtual std::vector<CarSpawn> Generate(int carCount) = 0;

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
};

// Generated levels: streams of ordinary traffic in the idle lanes, with
// some cars moved into steerable lanes, timed to meet the gap they leave.
class DefaultCarSpawnStrategy : public CarSpawnStrategy {
 public:
  DefaultCarSpawnStrategy(std::vector<const Car*> carTemplates, std::vector<Lane*> lanes, FloatRange marginRange,
                          FloatRange steerZRange, float steerableProbabilityC);
  std::vector<CarSpawn> Generate(int carCount) override;

 private:
  CarSpawn ToSteerable(const CarSpawn& carSpawn, Lane* lane, const CarSpawn* lastLaneSpawn) const;
  FloatRange steerZRange;
  float steerableProbabilityC;
};

// Background traffic before a level starts: ordinary cars in the idle lanes only.
class IdleCarSpawnStrategy : public CarSpawnStrategy {
 public:
  using CarSpawnStrategy::CarSpawnStrategy;
  std::vector<CarSpawn> Generate(int carCount) override;
};

class CustomLevel;

// Hand-made levels: the scripted spawns, in script order.
class CustomCarSpawnStrategy : public CarSpawnStrategy {
 public:
  CustomCarSpawnStrategy(std::vector<const Car*> carTemplates, std::vector<Lane*> lanes, FloatRange marginRange,
                         const CustomLevel* customLevel);
  std::vector<CarSpawn> Generate(int carCount) override;

 private:
  const CustomLevel* customLevel;
};
