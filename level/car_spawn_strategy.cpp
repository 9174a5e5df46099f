/*
 * Plans traffic as timed entries without spawning anything. Setup must come before Generate: it
 * sorts lanes and templates into the lists that the Generate versions draw on. The generated plans
 * start each entry of a lane when the one before it has cleared the spawn point, then merge the
 * lanes by time; the scripted plan takes its times from the level. The per-lane lists are scratch
 * space shared by the base class, so a strategy makes one plan at a time.
 */
#include "level/car_spawn_strategy.hpp"

#include <algorithm>

#include "cars/car.hpp"
#include "cars/car_collisions.hpp"
#include "cars/car_movement.hpp"
#include "economy/collectible.hpp"
#include "engine/game_object.hpp"
#include "engine/random.hpp"
#include "engine/stable_sort.hpp"
#include "level/custom_level.hpp"
#include "level/lane.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

CarSpawnStrategy::CarSpawnStrategy(const std::vector<const Car*>& carTemplates, const std::vector<Lane*>& lanesIn,
                                   FloatRange marginRangeIn) {
  Setup(carTemplates, lanesIn, marginRangeIn);
}

void CarSpawnStrategy::Reserve(size_t templates, size_t laneCount) {
  allCarTemplates.reserve(templates);
  npcCarTemplates.reserve(templates);
  for (auto* list : {&lanes, &idleLanes, &steerableLanes}) list->reserve(laneCount);
  lastOfLane.reserve(laneCount);
  lastIdle.reserve(laneCount);
  hasLastIdle.reserve(laneCount);
}

void CarSpawnStrategy::Setup(const std::vector<const Car*>& carTemplates, const std::vector<Lane*>& lanesIn,
                             FloatRange marginRangeIn) {
  allCarTemplates.assign(carTemplates.begin(), carTemplates.end());
  lanes.assign(lanesIn.begin(), lanesIn.end());
  marginRange = marginRangeIn;
  npcCarTemplates.clear();
  // Cars with a real collectible type stay out of ordinary traffic, while a steerable entry may
  // draw any template. Neither templates nor lanes may be null.
  for (const Car* t : allCarTemplates) {
    const Collectible* c = t->gameObject().GetComponent<Collectible>();
    if (!c || c->Type() == CollectibleType::None) npcCarTemplates.push_back(t);
  }
  idleLanes.clear();
  steerableLanes.clear();
  for (Lane* lane : lanes) (lane->CanSteer() ? steerableLanes : idleLanes).push_back(lane);
}

float CarSpawnStrategy::CalculateCarLength(const Car& carTemplate) {
  const CarCollisions* collisions = carTemplate.gameObject().GetComponent<CarCollisions>();
  return collisions ? collisions->Bounds().Size().z : 0;
}

float CarSpawnStrategy::SteerableFollowGap(const Car& carTemplate) {
  constexpr float kClearance = 0.25f;
  const CarMovement* movement = carTemplate.gameObject().GetComponent<CarMovement>();
  return (movement ? movement->LookAheadDistanceAt(SteerableSpeed) : 0) + kClearance;
}

// The time to drive the car's own length plus the gap: a car 4 long with a margin of 2 takes (4 +
// 2) / 10 = 0.6 seconds in an idle lane.
float CarSpawnStrategy::CalculateSpawnDuration(const Car& carTemplate, bool isSteerable) const {
  float margin = marginRange.RandomValue();
  if (isSteerable) margin = std::max(margin, SteerableFollowGap(carTemplate));
  return (CalculateCarLength(carTemplate) + margin) / CalculateCarSpeed(isSteerable);
}

// The most recent unlock is the first steerable car asked for, once; the
// savable is cleared whether or not its template is among the unlocked ones.
const Car* CarSpawnStrategy::GetCarTemplate(bool isSteerable) const {
  // Although const, this branch writes to the game state: each steerable request uses up the
  // remembered unlock, so a call made just to look would lose it.
  if (isSteerable) {
    auto& last = GameState::Default().Get<LastUnlockedCollectibleSavable>();
    const std::string& wanted = last.Value();  // read before the value is cleared below
    const Car* found = nullptr;
    if (!wanted.empty())
      for (const Car* t : allCarTemplates) {
        const Collectible* c = t->gameObject().GetComponent<Collectible>();
        if (c && c->UniqueId() == wanted) {
          found = t;
          break;
        }
      }
    last.SetValue(std::string());
    if (found) return found;
    if (allCarTemplates.empty()) return nullptr;
    return allCarTemplates[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(allCarTemplates.size())))];
  }
  if (npcCarTemplates.empty()) return nullptr;
  return npcCarTemplates[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(npcCarTemplates.size())))];
}

CarSpawn CarSpawnStrategy::GenerateEntry(Lane* lane, const CarSpawn* lastLaneSpawn, bool isSteerable) const {
  CarSpawn spawn;
  spawn.CarTemplate = GetCarTemplate(isSteerable);
  spawn.Lane = lane;
  spawn.Time = lastLaneSpawn ? lastLaneSpawn->Time + lastLaneSpawn->SpawnDuration : 0;
  // The ordinary duration even for a car about to be moved, since this entry stands for its slot
  // in the idle stream; ToSteerable works out the closed lane's duration afresh.
  spawn.SpawnDuration = spawn.CarTemplate ? CalculateSpawnDuration(*spawn.CarTemplate, false) : 0;
  return spawn;
}

int CarSpawnStrategy::IndexOf(const Lane* lane) const {
  auto it = std::find(lanes.begin(), lanes.end(), lane);
  return static_cast<int>(it - lanes.begin());
}

namespace {
// Must come last in a Generate, because sorting moves entries and makes the indices in lastOfLane
// stale. Being stable, it keeps entries of equal time in the order they were made.
void SortByTime(std::vector<CarSpawn>& plan) {
  engine::StableSortInPlace(plan.begin(), plan.end(), [](const CarSpawn& a, const CarSpawn& b) { return a.Time < b.Time; });
}
}  // namespace

DefaultCarSpawnStrategy::DefaultCarSpawnStrategy(const std::vector<const Car*>& carTemplates,
                                                 const std::vector<Lane*>& lanesIn, FloatRange marginRangeIn,
                                                 FloatRange steerZRangeIn, float c)
    : CarSpawnStrategy(carTemplates, lanesIn, marginRangeIn), steerZRange(steerZRangeIn), steerableProbabilityC(c) {}

void DefaultCarSpawnStrategy::SetSteering(FloatRange steerZRangeIn, float c) {
  steerZRange = steerZRangeIn;
  steerableProbabilityC = c;
}

// Without an idle lane there is no stream to take cars from, and without a
// steerable lane nowhere to move them: the plan then stays short of carCount
// (idle lanes only carry ordinary cars) instead of looping for ever.
void DefaultCarSpawnStrategy::Generate(int carCount, std::vector<CarSpawn>& plan) {
  plan.clear();
  if (carCount <= 0 || idleLanes.empty() || (npcCarTemplates.empty() && allCarTemplates.empty())) return;
  plan.reserve(static_cast<size_t>(carCount));
  std::vector<int>& last = lastOfLane;
  last.assign(lanes.size(), -1);
  lastIdle.assign(lanes.size(), CarSpawn{});
  hasLastIdle.assign(lanes.size(), false);
  const float n = static_cast<float>(idleLanes.size());
  float a = n;
  int i = 0;
  while (i < carCount) {
    for (size_t j = 0; j < lanes.size() && i < carCount; ++j) {
      Lane* lane = lanes[j];
      if (lane->CanSteer()) continue;
      // The first and last cars are steerable whenever a steerable lane exists. In between the
      // chance grows with each car that stays and falls back after a move: with three idle lanes
      // and steerableProbabilityC at 0.3 it is 0.1, then 0.2, then 0.3.
      bool steerable = i == 0 || i == carCount - 1 || engine::Random::Value() < a / n;
      if (steerableLanes.empty()) steerable = false;
      CarSpawn e = GenerateEntry(lane, hasLastIdle[j] ? &lastIdle[j] : nullptr, steerable);
      // Kept before any move, so that the next car of this idle lane is timed as if this one still
      // drove there; that leaves the gap open.
      lastIdle[j] = e;
      hasLastIdle[j] = true;
      if (steerable) {
        Lane* s = steerableLanes[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(steerableLanes.size())))];
        const size_t k = static_cast<size_t>(IndexOf(s));
        const CarSpawn* lastSteer = last[k] >= 0 ? &plan[static_cast<size_t>(last[k])] : nullptr;
        e = ToSteerable(e, s, lastSteer);
        // The index push_back gives the entry below. A steerable entry is not dropped there, since
        // allCarTemplates cannot be empty at this point.
        last[k] = static_cast<int>(plan.size());
        a = steerableProbabilityC;
      } else {
        a += steerableProbabilityC;
      }
      if (e.CarTemplate) plan.push_back(e);
      // Dropped entries count too, so the loop still ends when there is no template for ordinary
      // traffic.
      ++i;
    }
  }
  SortByTime(plan);
}

CarSpawn DefaultCarSpawnStrategy::ToSteerable(const CarSpawn& carSpawn, Lane* lane, const CarSpawn* lastLaneSpawn) const {
  const float z = steerZRange.RandomValue();
  CarSpawn e;
  e.CarTemplate = carSpawn.CarTemplate;
  e.Lane = lane;
  // Delays the faster car so that it reaches z together with its gap. From lanes starting at z =
  // -10, with z = 30 and a slot at 2 seconds, the gap needs 40 / 10 = 4 seconds and the car 40 /
  // 20 = 2, so it starts at 4 and both arrive at 6. Dividing by SteerableSpeed alone works only
  // while it is twice NpcSpeed.
  e.Time = carSpawn.Time + (z - lane->transform().Position().z) / SteerableSpeed;
  // Cars come here from several idle lanes, not in time order, so one may have to wait for the car
  // planned before it in this lane; it then meets its gap further along.
  if (lastLaneSpawn) e.Time = std::max(e.Time, lastLaneSpawn->Time + lastLaneSpawn->SpawnDuration);
  e.SpawnDuration = e.CarTemplate ? CalculateSpawnDuration(*e.CarTemplate, true) : 0;
  return e;
}

void IdleCarSpawnStrategy::Generate(int carCount, std::vector<CarSpawn>& plan) {
  plan.clear();
  if (carCount <= 0 || idleLanes.empty() || npcCarTemplates.empty()) return;
  plan.reserve(static_cast<size_t>(carCount));
  std::vector<int>& last = lastOfLane;
  last.assign(lanes.size(), -1);
  // Each pass adds at least one entry, because the check above ensures an idle lane and a
  // template; this relies on CanSteer answering as it did in Setup.
  while (static_cast<int>(plan.size()) < carCount) {
    for (size_t j = 0; j < lanes.size() && static_cast<int>(plan.size()) < carCount; ++j) {
      if (lanes[j]->CanSteer()) continue;
      const CarSpawn* previous = last[j] >= 0 ? &plan[static_cast<size_t>(last[j])] : nullptr;
      CarSpawn e = GenerateEntry(lanes[j], previous, false);
      last[j] = static_cast<int>(plan.size());
      plan.push_back(e);
    }
  }
  SortByTime(plan);
}

CustomCarSpawnStrategy::CustomCarSpawnStrategy(const std::vector<const Car*>& carTemplates,
                                               const std::vector<Lane*>& lanesIn, FloatRange marginRangeIn,
                                               const CustomLevel* level)
    : CarSpawnStrategy(carTemplates, lanesIn, marginRangeIn), customLevel(level) {}

// A script written for a wider layout names lanes this one lacks; such a
// spawn goes to the nearest lane that exists, so that the level still gets
// as many cars as it requires passes.
void CustomCarSpawnStrategy::Generate(int /*carCount*/, std::vector<CarSpawn>& plan) {
  plan.clear();
  if (!customLevel || lanes.empty()) return;
  plan.reserve(customLevel->CustomCarSpawns.size());
  for (const CustomCarSpawn& c : customLevel->CustomCarSpawns) {
    // With four lanes, index 7 becomes 3 and -1 becomes 0. The negative case is raised before the
    // cast, which would otherwise turn it into a huge number and pick the last lane.
    const size_t index = std::min(static_cast<size_t>(std::max(c.LaneIndex, 0)), lanes.size() - 1);
    Lane* lane = lanes[index];
    const bool steerable = lane->CanSteer();
    CarSpawn e;
    e.CarTemplate = GetCarTemplate(steerable);
    if (!e.CarTemplate) continue;
    e.Lane = lane;
    e.Time = c.Time;
    e.SpawnDuration = CalculateSpawnDuration(*e.CarTemplate, steerable);
    e.ClearBeforeNextSpawn = c.ClearBeforeNextSpawn;
    plan.push_back(e);
  }
}
