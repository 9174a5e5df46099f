/*
 * Drives one car through simulated quarter-second frames and checks how waiting lowers its score
 * until it times out. CarStopped starts the count, while a pause or a started steer holds it;
 * recorders collect the events that result.
 */
#include "scoring/car_scoring.hpp"

#include "level/road_fixture.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

namespace {

class TierTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    lane = &MakeLane(0);
    car = &Spawn(CarTemplate("Sedan"), *lane);
    scoring = car->GetComponent<CarScoring>();
    // Hold the car still so that only its waiting counts.
    PauseToggled::Invoke(PauseToggled(true));
    PauseToggled::Invoke(PauseToggled(false));
  }
  // Frames of a quarter second each.
  void Wait(int quarters) {
    for (int i = 0; i < quarters; ++i) loop.Tick(0.25);
  }
  Lane* lane = nullptr;
  Car* car = nullptr;
  CarScoring* scoring = nullptr;
  Recorder<CarScoringTierChanged> tiers;
  Recorder<CarTimedOut> timedOut;
  Recorder<LevelFinished> finished;
};

TEST_F(TierTest, WaitingLowersTheScoreTierByTierAndTimesOutOnce) {
  GameState::Default().Get<LevelIndexSavable>().SetValue(4);
  ScoreAdded::Invoke(ScoreAdded(120, 120, {}));
  CarStopped::Invoke(CarStopped(car));
  // The waits add up: 2 s is still tier 0, 2.25 s tier 1, 4.25 s tier 2, 6.25 s tier 3, and 8 s is
  // still tier 3 until the next frame times the car out. A tier thus changes only once its limit
  // is passed.
  const struct {
    int quarters, tier, score;
  } steps[] = {{8, 0, 50}, {1, 1, 37}, {8, 2, 25}, {8, 3, 0}, {7, 3, 0}, {1, 0, 50}};  // the time-out's own finish resets the tiers
  for (const auto& s : steps) {
    Wait(s.quarters);
    EXPECT_EQ(scoring->CurrentTierIndex(), s.tier) << scoring->StopTimer();
    EXPECT_EQ(scoring->Score(), s.score);
  }
  // The fall back to tier 0 after the time-out is not among the recorded changes.
  ASSERT_EQ(tiers.size(), 3u);
  EXPECT_EQ(tiers[2].TierIndex, 3);
  ASSERT_EQ(timedOut.size(), 1u);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].LevelResult, LevelResult::Failed);
  EXPECT_EQ(finished[0].LevelIndex, 4);
  EXPECT_EQ(finished[0].TotalScore, 120);
  Wait(8);
  EXPECT_EQ(timedOut.size(), 1u);
}

TEST_F(TierTest, PausedTimeDoesNotCountAndASteeredCarKeepsItsTier) {
  CarStopped::Invoke(CarStopped(car));
  Wait(6);
  PauseToggled::Invoke(PauseToggled(true));
  Wait(20);
  PauseToggled::Invoke(PauseToggled(false));
  Wait(6);
  // Two unpaused waits of 1.5 s make 3 s, which is tier 1; counting the 5 s pause as well would
  // give 8 s and tier 3.
  EXPECT_EQ(scoring->CurrentTierIndex(), 1);
  CarSteerStarted::Invoke(CarSteerStarted(car, lane, SteerType::Slow));
  Wait(40);
  EXPECT_EQ(scoring->Score(), 37);
}

TEST_F(TierTest, ACarThatNeverStopsIsAlwaysWorthItsBaseScore) {
  Wait(40);
  EXPECT_EQ(scoring->Score(), 50);
  EXPECT_EQ(tiers.size(), 0u);
}

}  // namespace
