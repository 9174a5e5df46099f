/*
 * Publishes steers, passes and crashes by hand and checks the points and combo steps that
 * ScoringManager answers with. Close calls raise the combo and multiply the car's own score, other
 * steers pay the plain score and end the combo, and a level start sets the total back to 0.
 */
#include "scoring/scoring_manager.hpp"

#include "effects/camera/curved_shader_utils.hpp"
#include "level/road_fixture.hpp"

namespace {

class ScoringTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    scene.CreateObject("Scoring").AddComponent<ScoringManager>();
    lane = &MakeLane(0);
    car = &Spawn(CarTemplate("Sedan"), *lane);
    LevelStarted::Invoke(LevelStarted(0, 10, 0));
    // The level start publishes a ScoreAdded of 0, which would otherwise stand first in Scores().
    added.clear();
  }
  void Steer(SteerType type, Car* c = nullptr) { CarSteerCompleted::Invoke(CarSteerCompleted(c ? c : car, lane, type)); }
  std::vector<int> Scores() const {
    std::vector<int> out;
    for (const auto& e : added.events) out.push_back(e->Score);
    return out;
  }
  std::vector<int> Combos() const {
    std::vector<int> out;
    for (const auto& e : combos.events) out.push_back(e->ComboMultiplier);
    return out;
  }

  Lane* lane = nullptr;
  Car* car = nullptr;
  Recorder<ScoreAdded> added;
  Recorder<ComboMultiplierChanged> combos;
};

TEST_F(ScoringTest, CloseCallsBuildACombo) {
  Steer(SteerType::CloseCall);
  Steer(SteerType::CloseCall);
  Steer(SteerType::CloseCall);
  Steer(SteerType::Normal);
  Steer(SteerType::Slow);
  // A close call pays the base 50 times 4 times the combo: 200, 400, 600. The two plain steers pay
  // 50 each, for 1300 in all, but the combo reports its reset to 0 once, since the second finds
  // nothing running.
  EXPECT_EQ(Scores(), (std::vector<int>{200, 400, 600, 50, 50}));
  EXPECT_EQ(Combos(), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(ScoreAdded::Last()->TotalScore, 1300);
}

TEST_F(ScoringTest, ACrashResetsOnlyARunningCombo) {
  CarCrashed::Invoke(CarCrashed(car, {}));
  EXPECT_TRUE(combos.events.empty());
  Steer(SteerType::CloseCall);
  CarCrashed::Invoke(CarCrashed(car, {}));
  EXPECT_EQ(Combos(), (std::vector<int>{1, 0}));
}

TEST_F(ScoringTest, TheCarsOwnScoreIsTheBase) {
  auto& t37 = CarTemplate("Cheap");
  // Set on the template before spawning, so the spawned car carries it: 37 times 4 is 148, and 296
  // at combo 2.
  t37.GetComponent<CarScoring>()->score = 37;
  Car& cheap = Spawn(t37, *lane);
  Steer(SteerType::CloseCall, &cheap);
  Steer(SteerType::CloseCall, &cheap);
  EXPECT_EQ(Scores(), (std::vector<int>{148, 296}));

  auto& t0 = CarTemplate("Worthless");
  t0.GetComponent<CarScoring>()->score = 0;
  Car& worthless = Spawn(t0, *lane);
  added.clear();
  Steer(SteerType::CloseCall, &worthless);
  CarPassed::Invoke(CarPassed(&worthless, true));
  // Zero points publish no ScoreAdded at all, neither for the close call nor for the scored pass.
  EXPECT_TRUE(added.events.empty());
  EXPECT_EQ(Combos().back(), 3);  // the combo still counts it
}

TEST_F(ScoringTest, OnlyScoredPassesAddPointsAndTheStartResetsTheTotal) {
  CarPassed::Invoke(CarPassed(car, false));
  CarPassed::Invoke(CarPassed(car, true));
  EXPECT_EQ(Scores(), (std::vector<int>{50}));
  EXPECT_EQ(added.back().SourcePosition, CurvedShaderUtils::ToCurvedWorldPosition(car->transform().Position()));
  LevelStarted::Invoke(LevelStarted(1, 10, 0));
  EXPECT_EQ(added.back().Score, 0);
  EXPECT_EQ(added.back().TotalScore, 0);
}

}  // namespace
