#include "level/road_fixture.hpp"

namespace {

class MovementTest : public RoadTest {
 protected:
  Recorder<CarStopped> stopped;
};

TEST_F(MovementTest, WithNothingAheadTheSpeedStaysBaseAndTheMultiplierFollowsTheLane) {
  Lane& open = MakeLane(0);
  Lane& closed = MakeLane(-2.5f, 0, 200);
  auto& t = CarTemplate("Sedan");
  Car& a = Spawn(t, open);
  Car& b = Spawn(t, closed);
  Seconds(1);
  EXPECT_FLOAT_EQ(Movement(a).Speed(), 10);
  EXPECT_FLOAT_EQ(Movement(a).MultipliedSpeed(), 10);
  EXPECT_FLOAT_EQ(Movement(b).MultipliedSpeed(), 20);
  CarPassed::Invoke(CarPassed(&a, true));
  EXPECT_FLOAT_EQ(Movement(a).MultipliedSpeed(), 30);
}

// The look-ahead reaches 0.15 × multiplied speed + 0.5 ahead of the front:
// 3.5 at 20, 2.0 at 10. One fixed step moves the car first (0.4 or 0.2).
TEST_F(MovementTest, ACarSeesAStandingObstacleThreeUnitsAheadOnlyAtDoubleSpeed) {
  Lane& closed = MakeLane(0, 0, 3.15f);  // the obstacle's near face 3 units ahead
  Lane& open = MakeLane(10);
  AddObstacle(open.gameObject(), 3.15f);
  auto& t = CarTemplate("Sedan");
  Car& fast = Spawn(t, closed);
  Car& slow = Spawn(t, open);
  EXPECT_FLOAT_EQ(Movement(fast).LookAheadDistance(), 3.5f);
  EXPECT_FLOAT_EQ(Movement(slow).LookAheadDistance(), 2.0f);
  FixedSteps(1);
  EXPECT_LT(Movement(fast).Speed(), 10);
  EXPECT_FLOAT_EQ(Movement(slow).Speed(), 10);
}

TEST_F(MovementTest, AFollowerAtDoubleMultiplierMatchesItsLeaderAtHalfTheSpeed) {
  Lane& closed = MakeLane(0, 0, 300);
  Lane& open = MakeLane(20);
  auto& t = CarTemplate("Sedan");
  Car& leader = Spawn(t, open);  // multiplier 1
  leader.transform().SetPosition({0, 0, 4.0f});  // its rear 3 ahead of the follower's front
  Car& follower = Spawn(t, closed);
  Seconds(2);
  EXPECT_NEAR(Movement(follower).Speed(), 5, 0.05f);
  EXPECT_NEAR(Movement(follower).MultipliedSpeed(), 10, 0.1f);
}

// A leader beyond the pass runs at triple speed; its follower must not speed
// up after it (and triple that at its own pass): it cruises at base speed.
TEST_F(MovementTest, AFollowerNeverSpeedsUpBeyondItsCruisingSpeed) {
  Lane& open = MakeLane(0);
  auto& t = CarTemplate("Sedan");
  Car& leader = Spawn(t, open);
  leader.transform().SetPosition({0, 0, 2.0f});  // its rear 1 unit ahead of the follower's front
  Car& follower = Spawn(t, open);
  CarPassed::Invoke(CarPassed(&leader, true));
  float fastest = 0;
  for (int step = 0; step < 15; ++step) {
    FixedSteps(1);
    fastest = std::max(fastest, Movement(follower).Speed());
  }
  EXPECT_FLOAT_EQ(fastest, 10);
  CarPassed::Invoke(CarPassed(&follower, true));
  EXPECT_FLOAT_EQ(Movement(follower).MultipliedSpeed(), 30);
}

TEST_F(MovementTest, CarStoppedComesOncePerCarAndNeverForACarAhead) {
  Lane& closed = MakeLane(0, 0, 12);
  auto& t = CarTemplate("Sedan");
  Car& head = Spawn(t, closed);
  Seconds(0.3);
  Car& second = Spawn(t, closed);
  Seconds(4);
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_EQ(stopped[0].Car.Get(), &head);
  EXPECT_LT(Movement(head).Speed(), 0.01f);
  EXPECT_LT(Movement(second).Speed(), 0.01f);
  EXPECT_FALSE(Movement(second).HasStopped());
}

TEST_F(MovementTest, APauseFreezesPositionAndTweensAndResumeContinues) {
  Lane& closed = MakeLane(0, 0, 30);
  Lane& open = MakeLane(-2.5f);
  Car& car = Spawn(CarTemplate("Sedan"), closed, &open);
  Seconds(0.2);
  SwipeEndDetected::Invoke(SwipeEndDetected(SwipeDirection::Right, {0, 0}, {50, 0}, false));
  FixedSteps(5);
  const engine::Vec3 before = car.transform().Position();
  PauseToggled::Invoke(PauseToggled(true));
  PauseToggled::Invoke(PauseToggled(true));  // a second pause must not resume anything
  Seconds(1);
  EXPECT_EQ(car.transform().Position(), before);
  PauseToggled::Invoke(PauseToggled(false));
  Seconds(1);
  EXPECT_NEAR(car.transform().Position().x, -2.5f, 0.01f);
  EXPECT_GT(car.transform().Position().z, before.z);
}

// The speed tween lives past the car's end unless it is bound to the car.
TEST_F(MovementTest, ADestroyedCarsSpeedTweenNeverRunsAgain) {
  Lane& closed = MakeLane(0, 0, 5);
  Car& car = Spawn(CarTemplate("Sedan"), closed);
  FixedSteps(3);
  const size_t live = tweens.LiveCount();
  scene.DestroyImmediate(car.gameObject());
  FixedSteps(3);
  EXPECT_LT(tweens.LiveCount(), live);
}

}  // namespace
