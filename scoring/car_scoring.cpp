/*
 * Times how long a car stands and steps through the scoring tiers as that time grows; reaching the
 * last tier fails the level. Stop, steer and pause events decide whether Update runs the clock,
 * and any finished level sets clock and tier back to the start.
 */
#include "scoring/car_scoring.hpp"

#include <cmath>

#include "cars/car.hpp"
#include "core/events/all.hpp"
#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

int CarScoring::Score() const {
  // Drops the fraction: 5 points at a multiplier of 1.5 give 7.
  return static_cast<int>(std::trunc(Tiers[static_cast<size_t>(currentTierIndex)].Multiplier * static_cast<float>(score)));
}

void CarScoring::Awake() {
  car = GetComponent<Car>();
  subscriptions.Add(CarStopped::Subscribe<&CarScoring::OnCarStopped>(this));
  subscriptions.Add(PauseToggled::Subscribe<&CarScoring::OnPauseToggled>(this));
  subscriptions.Add(CarSteerStarted::Subscribe<&CarScoring::OnCarSteerStarted>(this));
  subscriptions.Add(LevelFinished::Subscribe<&CarScoring::OnLevelFinished>(this));
}

void CarScoring::Update() {
  if (!isPaused && hasStopped) UpdateTier();
}

void CarScoring::UpdateTier() {
  stopTimer += engine::Time::DeltaTime();
  constexpr int last = static_cast<int>(Tiers.size()) - 1;
  if (currentTierIndex >= last) return;
  const int next = currentTierIndex + 1;
  // At most one tier is gained per call, and only once the time is strictly past the limit.
  if (!(stopTimer > Tiers[static_cast<size_t>(next)].Time)) return;
  // Set before the events go out, because this class's own LevelFinished handler puts the index
  // back to 0.
  currentTierIndex = next;
  if (next < last) {
    CarScoringTierChanged::Invoke(CarScoringTierChanged(car, next));
    return;
  }
  CarTimedOut::Invoke(CarTimedOut(car, transform().Position()));
  const ScoreAdded* lastScore = ScoreAdded::Last();
  LevelFinished::Invoke(LevelFinished(GameState::Default().Get<LevelIndexSavable>().Value(), LevelResult::Failed,
                                      lastScore ? lastScore->TotalScore : 0));
}

void CarScoring::OnCarStopped(const CarStopped& e) {
  if (e.Car == car) hasStopped = true;
}

void CarScoring::OnPauseToggled(const PauseToggled& e) { isPaused = e.IsPaused; }

void CarScoring::OnCarSteerStarted(const CarSteerStarted& e) {
  // stopTimer stays as it is, so the next stop adds to it.
  if (e.Car == car) hasStopped = false;
}

void CarScoring::OnLevelFinished(const LevelFinished&) {
  currentTierIndex = 0;
  stopTimer = 0;
}
