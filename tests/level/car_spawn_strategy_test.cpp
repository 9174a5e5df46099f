/*
 * Checks the plans that the idle and the default strategy make: which template, lane, start time
 * and duration each entry gets. The fixture supplies car templates, each test lays out open and
 * closed lanes, and Generate's list is then read back without any car being spawned. Plans draw on
 * the shared engine::Random, so the tests check bounds and order, or reseed it to get two equal
 * plans. The default strategy also reads and clears the last unlock in the shared GameState.
 */
#include "level/car_spawn_strategy.hpp"

#include <algorithm>
#include <map>

#include "level/road_fixture.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

namespace {

// The sedan is free traffic and the taxi a reward collectible, so a plan that is given both shows
// which of them a strategy picks. The fixed seed makes the random plans repeat from run to run.
class StrategyTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    engine::Random::Seed(3);
    sedan = CarTemplate("Sedan").GetComponent<Car>();  // length 2
    taxi = CarTemplate("Taxi", {{0, 0.5f, 0}, {0.5f, 0.5f, 1}}, CollectibleType::RewardProgress).GetComponent<Car>();
  }
  const Car* sedan = nullptr;
  const Car* taxi = nullptr;
};

TEST_F(StrategyTest, IdlePlanFillsTheIdleLanesRoundRobinAsBackToBackStreams) {
  Lane& a = MakeLane(5);
  Lane& closed = MakeLane(2.5f, 0, 20);
  Lane& b = MakeLane(0);
  Lane& c = MakeLane(-2.5f);
  IdleCarSpawnStrategy idle({sedan, taxi}, {&a, &closed, &b, &c}, FloatRange(0.5f, 10));
  std::vector<CarSpawn> plan = idle.Generate(8);
  ASSERT_EQ(plan.size(), 8u);
  std::map<const Lane*, std::vector<const CarSpawn*>> byLane;
  for (const CarSpawn& s : plan) {
    EXPECT_EQ(s.CarTemplate, sedan);  // only free traffic
    byLane[s.Lane].push_back(&s);
  }
  // Eight cars dealt in turn to three open lanes, in the order the lanes were given, make 3, 3 and
  // 2.
  EXPECT_EQ(byLane[&a].size(), 3u);
  EXPECT_EQ(byLane[&b].size(), 3u);
  EXPECT_EQ(byLane[&c].size(), 2u);
  // Asked with count because [] would insert an empty entry, and the loop below reads the first
  // spawn of each entry.
  EXPECT_EQ(byLane.count(&closed), 0u);
  for (auto& [lane, spawns] : byLane) {
    EXPECT_FLOAT_EQ(spawns[0]->Time, 0);
    for (size_t i = 1; i < spawns.size(); ++i) {
      EXPECT_FLOAT_EQ(spawns[i]->Time, spawns[i - 1]->Time + spawns[i - 1]->SpawnDuration);
      // (length 2 + margin) at 10 units per second
      EXPECT_GE(spawns[i - 1]->SpawnDuration, 0.25f - 1e-6f);
      EXPECT_LE(spawns[i - 1]->SpawnDuration, 1.2f + 1e-6f);
    }
  }
  // The streams are merged into one list by start time. Equal times are allowed, since all three
  // lanes start at 0.
  for (size_t i = 1; i < plan.size(); ++i) EXPECT_LE(plan[i - 1].Time, plan[i].Time);
}

TEST_F(StrategyTest, DefaultPlanOfOneOrNoCars) {
  Lane& open = MakeLane(0);
  Lane& closed = MakeLane(-2.5f, 0, 20);
  DefaultCarSpawnStrategy strategy({sedan}, {&open, &closed}, FloatRange(0.5f, 10), FloatRange(-5, 6.5f), 0.1f);
  EXPECT_TRUE(strategy.Generate(0).empty());
  // A lone car goes to the closed lane, so even the shortest plan has a car to steer.
  std::vector<CarSpawn> one = strategy.Generate(1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Lane, &closed);
}

// At the top difficulty the margin is a single small value; behind a car of
// a closed lane the gap is still the follower's look-ahead, so that the
// follower can stop behind its leader when that one brakes at the closure.
TEST_F(StrategyTest, SteerableCarsStartNoCloserThanALeaderAFollowerCanStopBehind) {
  Lane& a = MakeLane(2.5f, -20);
  Lane& closed = MakeLane(0, -20, 28);
  Lane& b = MakeLane(-2.5f, -20);
  // The 2 is the sedan's length. With a gap above 3.5 at 20 units/s this is more than 5.5 / 20 =
  // 0.275 s, while a margin of 0.5 alone would give only 2.5 / 20 = 0.125 s.
  const float followTime = (2 + CarSpawnStrategy::SteerableFollowGap(*sedan)) / CarSpawnStrategy::SteerableSpeed;
  EXPECT_GT(CarSpawnStrategy::SteerableFollowGap(*sedan), 3.5f) << "the look-ahead at 20 units/s";
  for (FloatRange margin : {FloatRange(0.5f, 10), FloatRange(0.5f, 0.5f)}) {
    DefaultCarSpawnStrategy strategy({sedan}, {&a, &closed, &b}, margin, FloatRange(-5, 6.5f), 0.1f);
    for (int run = 0; run < 20; ++run) {
      std::vector<CarSpawn> plan = strategy.Generate(30);
      ASSERT_EQ(plan.size(), 30u);
      std::vector<const CarSpawn*> steerable;
      for (const CarSpawn& s : plan)
        if (s.Lane == &closed) steerable.push_back(&s);
      // With fewer than two cars in the closed lane the loop below would compare nothing and pass.
      ASSERT_GE(steerable.size(), 2u);
      for (size_t i = 1; i < steerable.size(); ++i) {
        EXPECT_GE(steerable[i]->Time + 1e-5f, steerable[i - 1]->Time + steerable[i - 1]->SpawnDuration);
        EXPECT_GE(steerable[i]->Time + 1e-5f, steerable[i - 1]->Time + followTime);
      }
    }
  }
}

// Without an idle lane there is no stream to draw from: an empty plan, not a hang.
TEST_F(StrategyTest, ALayoutWithoutIdleLanesGivesAnEmptyPlan) {
  Lane& closed = MakeLane(0, 0, 20);
  DefaultCarSpawnStrategy strategy({sedan}, {&closed}, FloatRange(0.5f, 10), FloatRange(-5, 6.5f), 0.1f);
  EXPECT_TRUE(strategy.Generate(5).empty());
  IdleCarSpawnStrategy idle({sedan}, {&closed}, FloatRange(0.5f, 10));
  EXPECT_TRUE(idle.Generate(8).empty());
}

// The stored name picks the template of the closed lane's first car, and generating the plan
// clears it, so that a later plan does not use the same unlock again.
TEST_F(StrategyTest, TheLastUnlockIsTheFirstSteerableCarOnce) {
  Lane& open = MakeLane(0);
  Lane& closed = MakeLane(-2.5f, 0, 20);
  auto& last = GameState::Default().Get<LastUnlockedCollectibleSavable>();
  last.SetValue("Taxi");
  DefaultCarSpawnStrategy strategy({sedan, taxi}, {&open, &closed}, FloatRange(0.5f, 10), FloatRange(-5, 6.5f), 0.1f);
  std::vector<CarSpawn> plan = strategy.Generate(1);
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].CarTemplate, taxi);
  EXPECT_EQ(last.Value(), "");
}

}  // namespace

namespace {

// A strategy kept from wave to wave and a plan kept with it: each new plan
// is exactly what a new strategy makes into a new list, nothing of the last
// wave (its entries, its lanes, its per-lane bookkeeping) carried over.
TEST_F(StrategyTest, AKeptStrategyAndPlanGiveEachWaveOnlyItsOwnEntries) {
  Lane& a = MakeLane(5);
  Lane& closed = MakeLane(2.5f, 0, 20);
  Lane& b = MakeLane(0);
  Lane& c = MakeLane(-2.5f);
  // The narrow layout drops two lanes and puts the others in another order, so a lane or an index
  // left from the wide one would show.
  const std::vector<Lane*> wide = {&a, &closed, &b, &c}, narrow = {&b, &closed};
  // Times are compared exactly, because equal seeds and equal steps must give equal floats.
  auto same = [](const std::vector<CarSpawn>& x, const std::vector<CarSpawn>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
      if (x[i].CarTemplate != y[i].CarTemplate || x[i].Lane != y[i].Lane || x[i].Time != y[i].Time ||
          x[i].SpawnDuration != y[i].SpawnDuration)
        return false;
    return true;
  };
  DefaultCarSpawnStrategy kept;
  IdleCarSpawnStrategy keptIdle;
  std::vector<CarSpawn> plan;
  kept.Setup({sedan, taxi}, wide, FloatRange(0.5f, 10));
  // Set only once: the later Setup calls do not repeat it, so the match with a fresh strategy also
  // shows that Setup keeps the steering values.
  kept.SetSteering(FloatRange(-5, 6.5f), 0.3f);
  // Thirty entries are more than any wave below asks for, so entries that were not cleared would
  // make the list too long, above all in the wave of 0.
  kept.Generate(30, plan);
  ASSERT_EQ(plan.size(), 30u);
  const struct {
    std::vector<Lane*> lanes;
    int count;
  } waves[] = {{narrow, 5}, {wide, 12}, {narrow, 0}, {wide, 3}};
  for (const auto& wave : waves) {
    engine::Random::Seed(11);
    DefaultCarSpawnStrategy fresh({sedan, taxi}, wave.lanes, FloatRange(0.5f, 10), FloatRange(-5, 6.5f), 0.3f);
    const std::vector<CarSpawn> expected = fresh.Generate(wave.count);
    // Seeded again so that the kept strategy draws the same numbers as the fresh one did.
    engine::Random::Seed(11);
    kept.Setup({sedan, taxi}, wave.lanes, FloatRange(0.5f, 10));
    kept.Generate(wave.count, plan);
    EXPECT_TRUE(same(plan, expected)) << wave.count << " cars in " << wave.lanes.size() << " lanes";
    for (const CarSpawn& s : plan)
      EXPECT_NE(std::find(wave.lanes.begin(), wave.lanes.end(), s.Lane), wave.lanes.end()) << "a lane of this wave";

    engine::Random::Seed(12);
    IdleCarSpawnStrategy freshIdle({sedan}, wave.lanes, FloatRange(0.5f, 10));
    const std::vector<CarSpawn> idle = freshIdle.Generate(wave.count);
    engine::Random::Seed(12);
    keptIdle.Setup({sedan}, wave.lanes, FloatRange(0.5f, 10));
    // The list still holds the default strategy's plan here, and the idle plan must replace it
    // whole.
    keptIdle.Generate(wave.count, plan);
    EXPECT_TRUE(same(plan, idle)) << "idle, " << wave.count << " cars";
  }
}

}  // namespace
