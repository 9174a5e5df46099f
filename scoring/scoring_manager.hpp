#pragma once
// The level's running score and the close-call combo. Lane changes and
// scored passes earn the car's waiting-tier score; consecutive close calls
// multiply it. ScoreAdded's Last record is the authoritative running total.
#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"

class Car;
struct CarSteerCompleted;
struct CarPassed;
struct LevelStarted;
struct CarCrashed;

class ScoringManager : public engine::Behaviour<ScoringManager> {
 public:
  float closeCallMultiplier = 4;  // authored
  float passMultiplier = 1;       // authored

  int TotalScore() const { return totalScore; }
  int ComboMultiplier() const { return comboMultiplier; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnCarSteerCompleted(const CarSteerCompleted& e);
  void OnCarPassed(const CarPassed& e);
  void OnLevelStarted(const LevelStarted& e);
  void OnCarCrashed(const CarCrashed& e);
  void ResetCombo();
  void AddScore(int score, const Car& car);

  int totalScore = 0;
  int comboMultiplier = 0;
  ComponentSubscriptions subscriptions;
};
