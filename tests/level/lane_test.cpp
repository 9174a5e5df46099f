/*
 * Checks which car of a lane holds control as cars spawn, steer away or are destroyed. No test
 * here runs a frame: Spawn and the hand-raised CarSteerStarted drive the lanes directly, and each
 * expectation follows at once. A lane with an obstacle queues its cars and gives control to the
 * head, while an open lane gives none.
 */
#include "level/road_fixture.hpp"

namespace {

class LaneTest : public RoadTest {
 protected:
  Recorder<CarControlGained> gained;
};

TEST_F(LaneTest, ControlGoesToTheOldestQueuedCarOneAtATime) {
  Lane& closed = MakeLane(0, 0, 20);
  Lane& open = MakeLane(-2.5f);
  auto& t = CarTemplate("Sedan");
  Car& a = Spawn(t, closed, &open);
  Car& b = Spawn(t, closed, &open);
  Car& c = Spawn(t, closed, &open);
  ASSERT_EQ(gained.size(), 1u);
  EXPECT_EQ(gained[0].Car.Get(), &a);

  // The steer takes a out of the queue during the call, so control moves on to b before the next
  // line.
  CarSteerStarted::Invoke(CarSteerStarted(&a, &open, SteerType::Normal));
  ASSERT_EQ(gained.size(), 2u);
  EXPECT_EQ(gained[1].Car.Get(), &b);

  scene.DestroyImmediate(b.gameObject());  // despawned before steering
  ASSERT_EQ(gained.size(), 3u);
  EXPECT_EQ(gained[2].Car.Get(), &c);
  EXPECT_EQ(closed.ControlledCar(), &c);
}

TEST_F(LaneTest, IdleLaneCarsNeverGainControl) {
  // Without closedAt, MakeLane adds no obstacle, so there is no queue.
  Lane& open = MakeLane(0);
  Spawn(CarTemplate("Sedan"), open);
  EXPECT_EQ(gained.size(), 0u);
  EXPECT_FALSE(open.CanSteer());
}

TEST_F(LaneTest, ASteeredCarJoinsTheDestinationAfterItsQueueAndIsForgottenOnDespawn) {
  Lane& a = MakeLane(0, 0, 20, "A");
  Lane& b = MakeLane(-2.5f, 0, 20, "B");
  auto& t = CarTemplate("Sedan");
  Car& queuedInB = Spawn(t, b);
  Car& mover = Spawn(t, a, &b);
  CarSteerStarted::Invoke(CarSteerStarted(&mover, &b, SteerType::Normal));
  EXPECT_EQ(a.Cars().size(), 0u);
  EXPECT_EQ(b.Cars(), (std::vector<Car*>{&queuedInB, &mover}));
  EXPECT_EQ(b.ControlledCar(), &queuedInB);  // the newcomer is not queued
  scene.DestroyImmediate(mover.gameObject());
  EXPECT_EQ(b.Cars(), (std::vector<Car*>{&queuedInB}));
}

TEST_F(LaneTest, ASteerOfANonHeadCarChangesNothingInTheQueue) {
  Lane& closed = MakeLane(0, 0, 20);
  Lane& open = MakeLane(-2.5f);
  auto& t = CarTemplate("Sedan");
  Car& head = Spawn(t, closed);
  Car& second = Spawn(t, closed);
  // A steer by a car that is not in control gives no new gain: the count stays at head's own.
  CarSteerStarted::Invoke(CarSteerStarted(&second, &open, SteerType::Normal));
  EXPECT_EQ(closed.ControlledCar(), &head);
  EXPECT_EQ(gained.size(), 1u);
}

// A queued car behind the head that is destroyed must not block the queue:
// when the head leaves, control skips it.
TEST_F(LaneTest, AQueuedCarDestroyedBehindTheHeadNeverHoldsControl) {
  Lane& closed = MakeLane(0, 0, 20);
  Lane& open = MakeLane(-2.5f);
  auto& t = CarTemplate("Sedan");
  Car& head = Spawn(t, closed);
  Car& middle = Spawn(t, closed);
  Car& last = Spawn(t, closed);
  // middle goes before it ever held control, so the second gain must be last's.
  scene.DestroyImmediate(middle.gameObject());
  CarSteerStarted::Invoke(CarSteerStarted(&head, &open, SteerType::Normal));
  ASSERT_EQ(gained.size(), 2u);
  EXPECT_EQ(gained[1].Car.Get(), &last);
}

}  // namespace
