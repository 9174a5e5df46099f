// The faults that let a level play itself or stall its traffic, in the game
// GameApp builds: a long wait on the home screen before Play, and a road
// rebuilt through the developer level picker while a hand-made level waits
// for a pass.
#include <algorithm>
#include <vector>

#include "cars/car.hpp"
#include "core/events/all.hpp"
#include "devtools/level_select_slider.hpp"
#include "integration/balance/game_fixture.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

namespace {

class LevelBudget : public GameFixture {};

// The idle traffic of the home screen drives on when the level starts; none
// of it counts, so the level's cars, closed-lane ones among them, are all
// still there for the player to steer.
TEST_F(LevelBudget, AWaitOnTheHomeScreenBeforePlayLeavesTheLevelToThePlayer) {
  SaveAt(5);
  Start();
  bool started = false;
  int required = 0, idleCars = 0;
  std::vector<engine::Handle<Car>> levelCars;
  std::vector<bool> scoredPassOfLevelCar;
  std::vector<LevelResult> results;
  Ondrel::Subscription a = LevelStarted::Subscribe([&](const LevelStarted& e) {
    started = true;
    required = e.RequiredProgress;
  });
  Ondrel::Subscription b = CarSpawned::Subscribe([&](const CarSpawned& e) {
    if (started)
      levelCars.push_back(e.Car);
    else
      ++idleCars;
  });
  Ondrel::Subscription c = CarPassed::Subscribe([&](const CarPassed& e) {
    if (!e.IsScored) return;
    scoredPassOfLevelCar.push_back(std::find(levelCars.begin(), levelCars.end(), e.Car) != levelCars.end());
  });
  Ondrel::Subscription d = LevelFinished::Subscribe([&](const LevelFinished& e) { results.push_back(e.LevelResult); });
  Seconds(10);
  ASSERT_GT(idleCars, 5) << "the home screen shows traffic";
  engine::Button* play = ButtonNamed("PlayButton");
  ASSERT_NE(play, nullptr);
  play->Press();
  Seconds(20);
  ASSERT_TRUE(started);
  EXPECT_EQ(results, std::vector<LevelResult>{LevelResult::Failed}) << "unplayed, the level fails by a time-out";
  EXPECT_LT(static_cast<int>(scoredPassOfLevelCar.size()), required);
  EXPECT_TRUE(std::all_of(scoredPassOfLevelCar.begin(), scoredPassOfLevelCar.end(), [](bool levelCar) { return levelCar; }))
      << "only the level's own cars score";
  EXPECT_LE(static_cast<int>(levelCars.size()), required);
}

// A hand-made level whose first car holds the next one until it passes.
// Leaving it then through the level picker builds the picked level's road at
// once, and that road's traffic must start.
TEST_F(LevelBudget, ARoadRebuiltAfterAHandMadeLevelStartsItsTraffic) {
  UseBundleWith("levels/Level1.json", R"({"type": "CustomLevel", "LevelIndex": 0, "LayoutIndex": 0,
    "CustomCarSpawns": [{"LaneIndex": 1, "Time": 0, "ClearBeforeNextSpawn": true}, {"LaneIndex": 0, "Time": 0.5}]})");
  SaveAt(0, true);
  int spawns = 0;
  Ondrel::Subscription s = CarSpawned::Subscribe([&](const CarSpawned&) { ++spawns; });
  Start();
  Seconds(3);  // level 1 starts by itself for a new player
  ASSERT_EQ(spawns, 1) << "level 1's first car waits for the player";
  LevelSelectSlider* picker = Scene().FindComponent<LevelSelectSlider>(true);
  ASSERT_NE(picker, nullptr);
  picker->OnValueChanged(11);
  ASSERT_EQ(GameState::Default().Get<LevelIndexSavable>().Value(), 10);
  spawns = 0;
  Seconds(3);
  EXPECT_GT(spawns, 0) << "the new road's idle traffic runs";
}

}  // namespace
