#include "level/car_spawner.hpp"

#include "level/collection_bundle.hpp"
#include "level/custom_level.hpp"
#include "level/road_fixture.hpp"

namespace {

class SpawnerTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    engine::Random::Seed(11);
    Car* sedan = CarTemplate("Sedan").GetComponent<Car>();
    bundle = std::make_unique<CollectionBundle>(std::vector<Car*>{sedan});
    left = &MakeLane(2.5f, -40, -1, "Left");
    closed = &MakeLane(0, -40, 45, "Closed");
    right = &MakeLane(-2.5f, -40, -1, "Right");
    spawner = &scene.CreateObject("Spawner").AddComponent<CarSpawner>();
  }
  void BuildRoad(CustomLevel* custom = nullptr) { LevelSpawned::Invoke(LevelSpawned(0, nullptr, custom)); }
  int LevelSpawns() const {
    int n = 0;
    for (const auto& e : spawned.events) n += e->Car ? 1 : 0;
    return n;
  }

  std::unique_ptr<CollectionBundle> bundle;
  Lane* left = nullptr;
  Lane* closed = nullptr;
  Lane* right = nullptr;
  CarSpawner* spawner = nullptr;
  Recorder<CarSpawned> spawned;
};

TEST_F(SpawnerTest, LanesAreOrderedByWorldXLargestFirstWithNeighbours) {
  BuildRoad();
  ASSERT_EQ(spawner->Lanes(), (std::vector<Lane*>{left, closed, right}));
  LevelStarted::Invoke(LevelStarted(0, 40, 0));
  Seconds(8);
  bool sawClosed = false;
  for (const auto& e : spawned.events) {
    if (e->Lane != closed) continue;
    sawClosed = true;
    EXPECT_EQ(e->LeftLane.Get(), right);  // next smaller x
    EXPECT_EQ(e->RightLane.Get(), left);  // next larger x
  }
  EXPECT_TRUE(sawClosed);
  for (const auto& e : spawned.events)
    if (e->Lane == right) {
      EXPECT_FALSE(e->LeftLane.WasSet());
    }
}

TEST_F(SpawnerTest, UnscoredPassesBeforeTheStartJoinTheLevelsBudget) {
  BuildRoad();
  for (int i = 0; i < 3; ++i) CarPassed::Invoke(CarPassed(nullptr, false));
  spawned.clear();
  LevelStarted::Invoke(LevelStarted(0, 10, 0));
  EXPECT_EQ(spawner->SpawnCounter(), 13);
  Seconds(30);
  EXPECT_EQ(LevelSpawns(), 13);
  EXPECT_EQ(spawner->SpawnCounter(), 0);
}

TEST_F(SpawnerTest, ACrashAfterTheBudgetRanOutSpawnsOneMoreCar) {
  BuildRoad();
  LevelStarted::Invoke(LevelStarted(0, 2, 0));
  Seconds(10);
  spawned.clear();
  CarCrashed::Invoke(CarCrashed(nullptr, {}));
  Seconds(5);
  EXPECT_EQ(LevelSpawns(), 1);
}

TEST_F(SpawnerTest, APauseStopsThePlanAndTheRestComesAfterResume) {
  BuildRoad();
  LevelStarted::Invoke(LevelStarted(0, 16, 0));
  Seconds(1);
  const int before = spawner->SpawnCounter();
  ASSERT_LT(before, 16);
  ASSERT_GT(before, 0);
  PauseToggled::Invoke(PauseToggled(true));
  spawned.clear();
  Seconds(5);
  EXPECT_EQ(LevelSpawns(), 0);
  PauseToggled::Invoke(PauseToggled(false));
  Seconds(40);
  EXPECT_EQ(LevelSpawns(), before);
}

TEST_F(SpawnerTest, AScriptedClearHoldsSpawningUntilAPass) {
  CustomLevel custom;
  custom.CustomCarSpawns = {{1, 0, true}, {0, 0.1f, false}};
  BuildRoad(&custom);
  Seconds(1);
  EXPECT_EQ(LevelSpawns(), 0);  // no idle traffic before a hand-made level
  LevelStarted::Invoke(LevelStarted(0, 2, 0));
  Seconds(3);
  ASSERT_EQ(LevelSpawns(), 1);
  EXPECT_EQ(spawned[0].Lane.Get(), closed);
  CarPassed::Invoke(CarPassed(nullptr, true));
  Seconds(1);
  EXPECT_EQ(LevelSpawns(), 2);
}

// A plan is timed for its own cars only; a car still standing at a spawn
// point (the last of the previous plan, or the end of a long queue) would
// be hit by the next one put there.
TEST_F(SpawnerTest, NoCarIsPutWhereAnotherStands) {
  engine::GameObject& blocker = scene.CreateObject("Blocker");
  blocker.GetTransform().SetPosition(left->transform().Position() + engine::Vec3{0, 0, -1});
  blocker.AddComponent<engine::BoxCollider>().SetCenter({0, 0.5f, 0});
  blocker.AddComponent<Car>();
  BuildRoad();
  Seconds(3);
  auto inLeft = [&] {
    int n = 0;
    for (const auto& e : spawned.events) n += e->Lane == left;
    return n;
  };
  EXPECT_EQ(inLeft(), 0);
  EXPECT_EQ(LevelSpawns(), 0);  // the plan waits in its order: the first entry is in that lane
  scene.DestroyImmediate(blocker);
  Seconds(3);
  EXPECT_GT(inLeft(), 0);
}

TEST(SpawnerMargins, DifficultyNarrowsTheMarginRange) {
  CarSpawner spawner;
  const struct {
    float difficulty, max;
  } cases[] = {{0, 10}, {0.5f, 5.25f}, {1, 0.5f}};
  for (const auto& c : cases) {
    FloatRange r = spawner.LevelMarginRange(c.difficulty);
    EXPECT_FLOAT_EQ(r.Min(), 0.5f);
    EXPECT_FLOAT_EQ(r.Max(), c.max);
  }
}

}  // namespace
