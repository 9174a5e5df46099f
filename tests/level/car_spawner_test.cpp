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

// However long the player waits on the home screen, the idle traffic spawned
// and passed meanwhile leaves the level's budget as the level asks.
TEST_F(SpawnerTest, IdleTrafficBeforeTheStartLeavesTheLevelsBudgetWhole) {
  BuildRoad();
  Seconds(10);
  ASSERT_GT(LevelSpawns(), 0) << "idle traffic ran";
  for (int i = 0; i < 3; ++i) CarPassed::Invoke(CarPassed(nullptr, false));
  spawned.clear();
  LevelStarted::Invoke(LevelStarted(0, 10, 0));
  EXPECT_EQ(spawner->SpawnCounter(), 10);
  Seconds(40);
  EXPECT_EQ(LevelSpawns(), 10);
  EXPECT_EQ(spawner->SpawnCounter(), 0);
}

// A crashed car of the level never passes, so another takes its place; an
// idle car from before the start was never part of the budget.
TEST_F(SpawnerTest, OnlyACrashedCarOfTheLevelIsReplaced) {
  BuildRoad();
  Seconds(2);
  ASSERT_FALSE(spawned.events.empty());
  Car* idleCar = spawned.back().Car.Get();
  LevelStarted::Invoke(LevelStarted(0, 2, 0));
  spawned.clear();
  Seconds(10);
  ASSERT_EQ(LevelSpawns(), 2);
  Car* levelCar = spawned.back().Car.Get();
  spawned.clear();
  CarCrashed::Invoke(CarCrashed(idleCar, {}));
  Seconds(5);
  EXPECT_EQ(LevelSpawns(), 0);
  CarCrashed::Invoke(CarCrashed(levelCar, {}));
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
// be hit by the next one put there. That lane waits; the others go on.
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
  EXPECT_GT(LevelSpawns(), 0) << "the other lane goes on";
  scene.DestroyImmediate(blocker);
  Seconds(3);
  EXPECT_GT(inLeft(), 0);
}

// Cars of a closed lane all brake at its closure: at the top difficulty, a
// generated plan and a script that asks for two cars at once both leave a
// follower room to stop behind its leader.
TEST_F(SpawnerTest, CarsOfAClosedLaneAtTheTopDifficultyStopBehindEachOther) {
  CustomLevel bunched;
  bunched.CustomCarSpawns = {{1, 0, false}, {1, 0.05f, false}, {1, 0.1f, false}};
  for (CustomLevel* custom : {static_cast<CustomLevel*>(nullptr), &bunched}) {
    SCOPED_TRACE(custom ? "scripted" : "generated");
    Recorder<CarCrashed> crashed;
    BuildRoad(custom);
    LevelStarted::Invoke(LevelStarted(0, 30, 1));
    Seconds(30);
    int inClosedLane = 0;
    for (const auto& e : spawned.events) inClosedLane += e->Lane == closed;
    EXPECT_GE(inClosedLane, 3);
    EXPECT_EQ(crashed.size(), 0u);
    LevelTransitionStarted::Invoke(LevelTransitionStarted());
    spawned.clear();
  }
}

// The car a new closed lane's car spawns with holds control at once, at the
// spawn line: swiped there, it slides across the spawn point of the lane
// beside, where the next car must not be put into its path.
TEST_F(SpawnerTest, NoCarIsSpawnedIntoACarSwipedAcrossTheSpawnLine) {
  Recorder<CarCrashed> crashed;
  Ondrel::Subscription swipeAtOnce = CarControlGained::Subscribe([](const CarControlGained&) {
    SwipeEndDetected::Invoke(SwipeEndDetected(SwipeDirection::Right, {100, 100}, {300, 100}, false));
  });
  CustomLevel custom;
  custom.CustomCarSpawns = {{1, 0, false}, {2, 0.02f, false}, {2, 0.6f, false}};
  BuildRoad(&custom);
  LevelStarted::Invoke(LevelStarted(0, 3, 0));
  Recorder<CarSteerStarted> steered;
  Seconds(4);
  ASSERT_EQ(steered.size(), 1u);
  EXPECT_EQ(steered[0].DestinationLane.Get(), right);
  EXPECT_EQ(LevelSpawns(), 3);
  EXPECT_EQ(crashed.size(), 0u);
}

// A held entry holds the plan clock: the entries behind it keep their
// planned distance to it instead of following it out at once.
TEST_F(SpawnerTest, AHeldSpawnKeepsThePlansSpacing) {
  engine::GameObject& blocker = scene.CreateObject("Blocker");
  blocker.GetTransform().SetPosition(left->transform().Position() + engine::Vec3{0, 0, -1});
  blocker.AddComponent<engine::BoxCollider>().SetCenter({0, 0.5f, 0});
  blocker.AddComponent<Car>();
  CustomLevel custom;
  custom.CustomCarSpawns = {{0, 0, false}, {0, 1, false}};
  BuildRoad(&custom);
  LevelStarted::Invoke(LevelStarted(0, 2, 0));
  Seconds(2);
  EXPECT_EQ(LevelSpawns(), 0);
  scene.DestroyImmediate(blocker);
  std::vector<double> times;
  Ondrel::Subscription clock = CarSpawned::Subscribe([&](const CarSpawned&) { times.push_back(engine::Time::GameTime()); });
  Seconds(3);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[1] - times[0], 1.0, 0.05);
}

// Leaving a hand-made level that waits for a pass (through the developer
// level picker) builds the next road at once; its traffic must start.
TEST_F(SpawnerTest, ANewRoadDropsTheHoldOfTheLastOne) {
  CustomLevel custom;
  custom.CustomCarSpawns = {{1, 0, true}, {1, 0.5f, true}};
  BuildRoad(&custom);
  LevelStarted::Invoke(LevelStarted(0, 2, 0));
  Seconds(1);
  ASSERT_EQ(LevelSpawns(), 1);
  LevelTransitionStarted::Invoke(LevelTransitionStarted());
  spawned.clear();
  BuildRoad();
  Seconds(2);
  EXPECT_GT(LevelSpawns(), 0);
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
