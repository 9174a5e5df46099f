#pragma once
// How long a car has waited at the closed end of its lane, on the frame
// clock (Clock::Frame, paused time excluded). Waiting moves the car through
// tiers that lower its score; the last tier is a time-out that fails the level.
#include <array>

#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

class Car;
struct CarStopped;
struct PauseToggled;
struct CarSteerStarted;
struct LevelFinished;

struct CarScoringTier {
  float Time = 0;        // seconds of waiting at which the tier begins
  float Multiplier = 1;  // factor on the car's base score
};

class CarScoring : public engine::Behaviour<CarScoring> {
 public:
  static constexpr bool kReusable = true;
  static constexpr std::array<CarScoringTier, 5> Tiers{
      {{0, 1}, {2, 0.75f}, {4, 0.5f}, {6, 0}, {8, 0}}};

  int score = 50;  // authored base score of the car template

  int Score() const;
  int CurrentTierIndex() const { return currentTierIndex; }
  float StopTimer() const { return stopTimer; }
  bool IsWaiting() const { return hasStopped; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnCarStopped(const CarStopped& e);
  void OnPauseToggled(const PauseToggled& e);
  void OnCarSteerStarted(const CarSteerStarted& e);
  void OnLevelFinished(const LevelFinished& e);
  void UpdateTier();

  int currentTierIndex = 0;
  bool isPaused = false;
  bool hasStopped = false;
  float stopTimer = 0;
  engine::Handle<Car> car;
  ComponentSubscriptions subscriptions;
};
