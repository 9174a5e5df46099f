/*
 * Spawns cars on made lanes and checks the fitted collider and the crash events that fixed steps
 * publish, with one recorder counting them in each test.
 */
#include "level/road_fixture.hpp"

namespace {

class CollisionsTest : public RoadTest {
 protected:
  Recorder<CarCrashed> crashed;
};

TEST_F(CollisionsTest, TheColliderFitsTheBodyAndTheFrontStandsAtTheSpawnPoint) {
  Lane& lane = MakeLane(1, 4);
  Car& car = Spawn(CarTemplate("Bus", {{0, 0.5f, 0.5f}, {0.5f, 0.5f, 1.5f}}), lane);
  // The body reaches 0.5 + 1.5 = 2 ahead of the car's origin, so a spawn point at z 4 puts the
  // origin at 2.
  EXPECT_FLOAT_EQ(car.transform().Position().z, 4 - 2.0f);
  auto* box = car.GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Size(), (engine::Vec3{1, 1, 3}));
  EXPECT_FLOAT_EQ(box->WorldBounds().Max().z, 4);
}

TEST_F(CollisionsTest, EachCarOfATouchingPairReportsItsOwnCrashOnce) {
  Lane& a = MakeLane(0, 0);
  Lane& b = MakeLane(0.5f, 0.5f);
  auto& t = CarTemplate("Sedan");
  Car& first = Spawn(t, a);
  Car& second = Spawn(t, b);
  FixedSteps(3);
  ASSERT_EQ(crashed.size(), 2u);
  EXPECT_NE(crashed[0].Car, crashed[1].Car);
  // Three steps ran, yet there are only two reports: a crash switches the car's collider off.
  EXPECT_FALSE(first.GetComponent<engine::Collider>()->Enabled());
  EXPECT_FALSE(second.GetComponent<engine::Collider>()->Enabled());
  EXPECT_EQ(crashed[0].CollectibleId(), "Sedan");
}

TEST_F(CollisionsTest, ContactsWithAnythingButACarAreNoCrash) {
  Lane& lane = MakeLane(0, 0);
  AddObstacle(lane.gameObject(), -1);  // overlaps the car's body from the start
  Spawn(CarTemplate("Sedan"), lane);
  Seconds(1);
  EXPECT_EQ(crashed.size(), 0u);
}

}  // namespace
