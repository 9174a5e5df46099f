// Whose crash it was: the cases the balance gate tells apart.
#include "app/car_history.hpp"

#include "level/road_fixture.hpp"

namespace {

class CarHistoryTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    open = &MakeLane(0);
    closed = &MakeLane(2.5f, 0, 30);
    templ = &CarTemplate("Sedan");
  }
  Car& SpawnAt(Lane& lane) { return Spawn(*templ, lane); }
  // Only publishes the event that a steer has started; the history learns of the swipe from that,
  // with no touch input involved.
  void Swipe(Car& car, Lane& into) { CarSteerStarted::Invoke(CarSteerStarted(&car, &into, SteerType::Normal)); }
  // Asks as of the current game time, so the frames a test runs between a swipe and this call
  // decide how old the swipe is.
  bool Players(std::initializer_list<Car*> cars) {
    std::vector<engine::Handle<Car>> crashed(cars.begin(), cars.end());
    return history.PlayerCaused(crashed, engine::Time::GameTime());
  }
  app::CarHistory history;
  Lane* open = nullptr;
  Lane* closed = nullptr;
  const engine::GameObject* templ = nullptr;
};

TEST_F(CarHistoryTest, ASwipedCarHittingTrafficThatWasThereIsThePlayers) {
  Car& traffic = SpawnAt(*open);
  // Puts the traffic on the road some frames before the swipe, which is what makes it traffic that
  // was there.
  Frames(3);
  Car& swiped = SpawnAt(*closed);
  Swipe(swiped, *open);
  Frames(3);
  EXPECT_TRUE(Players({&traffic, &swiped}));
  EXPECT_TRUE(Players({&swiped})) << "a swiped car reported alone";
  EXPECT_TRUE(history.Steered(&swiped));
  EXPECT_FALSE(history.Steered(&traffic));
}

// The spawner's fault, not the player's: a car put into the swiped car's
// path after the swipe.
TEST_F(CarHistoryTest, ACarThatAppearedAfterTheSwipeIsNoPlayerAction) {
  Car& swiped = SpawnAt(*closed);
  Swipe(swiped, *open);
  // Separates the two in game time, so the late car's spawn clearly follows the swipe.
  Frames(2);
  Car& late = SpawnAt(*open);
  EXPECT_FALSE(Players({&swiped, &late}));
}

TEST_F(CarHistoryTest, TrafficRunningTogetherIsThePlayersOnlyShortlyAfterAMergeIntoItsLane) {
  Car& a = SpawnAt(*open);
  Frames(10);
  Car& b = SpawnAt(*open);
  EXPECT_FALSE(Players({&a, &b})) << "no swipe at all";
  Car& swiped = SpawnAt(*closed);
  Swipe(swiped, *open);
  Seconds(1);
  EXPECT_TRUE(Players({&a, &b})) << "braking for the merge";
  // Comes on top of the second already run, so the merge is now kMergeSeconds + 1 old and outside
  // its window.
  Seconds(app::CarHistory::kMergeSeconds);
  EXPECT_FALSE(Players({&a, &b})) << "long after it";
}

}  // namespace
