/*
 * Game events come in, and a car's current score is scaled and added to the total, which goes out
 * again as ScoreAdded. Lane changes also drive the combo: a close call raises it, while any other
 * completed lane change or a crash clears it. Passes neither use nor change it.
 */
#include "scoring/scoring_manager.hpp"

#include <algorithm>
#include <cmath>

#include "cars/car.hpp"
#include "core/events/all.hpp"
#include "effects/camera/curved_shader_utils.hpp"
#include "engine/game_object.hpp"
#include "save/saturating.hpp"
#include "scoring/car_scoring.hpp"

namespace {
int CarScore(const Car& car) {
  const CarScoring* scoring = car.GetComponent<CarScoring>();
  // A car without a CarScoring component is worth 0, which the callers then drop.
  return scoring ? scoring->Score() : 0;
}
}  // namespace

void ScoringManager::Awake() {
  subscriptions.Add(CarSteerCompleted::Subscribe<&ScoringManager::OnCarSteerCompleted>(this));
  subscriptions.Add(CarPassed::Subscribe<&ScoringManager::OnCarPassed>(this));
  subscriptions.Add(LevelStarted::Subscribe<&ScoringManager::OnLevelStarted>(this));
  subscriptions.Add(CarCrashed::Subscribe<&ScoringManager::OnCarCrashed>(this));
}

void ScoringManager::OnLevelStarted(const LevelStarted&) {
  totalScore = 0;
  comboMultiplier = 0;
  // The zero record replaces the last one of the previous level, so a reader of ScoreAdded::Last
  // before the first points sees 0.
  ScoreAdded::Invoke(ScoreAdded(0, 0, {0, 0, 0}));
}

void ScoringManager::ResetCombo() {
  // Nothing is announced when there is no combo to lose.
  if (comboMultiplier <= 0) return;
  comboMultiplier = 0;
  ComboMultiplierChanged::Invoke(ComboMultiplierChanged(0));
}

// A car destroyed before its event arrives scores nothing; the combo still
// follows the lane change.
void ScoringManager::OnCarSteerCompleted(const CarSteerCompleted& e) {
  const bool closeCall = e.SteerType == SteerType::CloseCall;
  if (closeCall) {
    // The combo is raised before scoring, so the first close call already counts as 1.
    ++comboMultiplier;
    ComboMultiplierChanged::Invoke(ComboMultiplierChanged(comboMultiplier));
  } else {
    ResetCombo();
  }
  const Car* car = e.Car.Get();
  if (!car) return;
  const float m = closeCall ? closeCallMultiplier : 1;
  // A car worth 50 on the second close call in a row gives 4 * 50 * 2 = 400. A plain lane change
  // gives 1 * 50 * 1 = 50, as the max keeps a combo of 0 from wiping out the score.
  const auto s = static_cast<int>(
      std::trunc(m * static_cast<float>(CarScore(*car)) * static_cast<float>(std::max(comboMultiplier, 1))));
  if (s >= 1) AddScore(s, *car);
}

void ScoringManager::OnCarPassed(const CarPassed& e) {
  if (!e.IsScored) return;
  const Car* car = e.Car.Get();
  if (!car) return;
  const auto s = static_cast<int>(std::trunc(static_cast<float>(CarScore(*car)) * passMultiplier));
  if (s >= 1) AddScore(s, *car);
}

void ScoringManager::OnCarCrashed(const CarCrashed&) { ResetCombo(); }

void ScoringManager::AddScore(int score, const Car& car) {
  // A total at the limit of int stays there instead of wrapping to a negative score.
  totalScore = SaturatingAdd(totalScore, score);
  ScoreAdded::Invoke(ScoreAdded(score, totalScore, CurvedShaderUtils::ToCurvedWorldPosition(car.transform().Position())));
}
