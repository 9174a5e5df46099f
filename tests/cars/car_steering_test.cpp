/*
 * Drives lane changes with hand-made swipe events and checks which steer type starts, what is
 * published on the way and where the car ends. The fixture appends completions, vibrations, shakes
 * and blinks to one log, so a single comparison covers both their content and their order. A test
 * puts a car in a closed lane, which gives it control, names its neighbour lanes in Spawn (smaller
 * x first, then larger), swipes, and then runs fixed steps to let the slide play out.
 */
#include "level/road_fixture.hpp"

namespace {

class SteeringTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    log = {};
    subs.push_back(CarSteerCompleted::Subscribe([this](const CarSteerCompleted& e) {
      // Enum values are logged as numbers: Completed0 is a normal change, 1 a close call, 2 a slow
      // one.
      log.push_back("Completed" + std::to_string(static_cast<int>(e.SteerType)));
      completedAt = engine::Time::FixedTime();
    }));
    subs.push_back(VibrationRequested::Subscribe(
        [this](const VibrationRequested& e) { log.push_back("Vibration" + std::to_string(static_cast<int>(e.VibrationType))); }));
    subs.push_back(CameraShakeRequested::Subscribe(
        [this](const CameraShakeRequested& e) { log.push_back("Shake" + std::to_string(e.Intensity)); }));
    subs.push_back(CameraBlinkRequested::Subscribe([this](const CameraBlinkRequested&) { log.push_back("Blink"); }));
  }
  // The car follows the sign of the horizontal travel, not the direction value passed along: 0 to
  // 100 is a swipe to the right and leads to the lane at smaller x, although the event says Left.
  void SwipeRight(float dx = 100) { SwipeEndDetected::Invoke(SwipeEndDetected(SwipeDirection::Left, {0, 0}, {dx, 0}, false)); }
  void SwipeLeft() { SwipeEndDetected::Invoke(SwipeEndDetected(SwipeDirection::Right, {100, 0}, {0, 50}, false)); }
  static int Plays(Car& car, const char* effect) { return car.gameObject().FindChild(effect)->GetComponent<TestEffect>()->plays; }

  std::vector<std::string> log;
  std::vector<Ondrel::Subscription> subs;
  double completedAt = -1;
  Recorder<CarSteerStarted> started;
};

// The steering car (multiplier 2, speed 10) is predicted 1.75 units closer
// to a car of the open lane at 10 during the slide.
TEST_F(SteeringTest, ACloseCallPublishesItsEffectsHalfWayInOrder) {
  Lane& open = MakeLane(-2.5f);
  Lane& closed = MakeLane(0, 0, 40);
  auto& t = CarTemplate("Sedan");
  Car& car = Spawn(t, closed, &open);
  Car& other = Spawn(t, open);
  // The car runs at 20 against 10, so 0.175 s brings it 1.75 closer and leaves 3.0 - 1.75 = 1.25
  // of the gap.
  other.transform().SetPosition({-2.5f, 0, 4});  // rear 3.0 ahead of the steering car's front
  SwipeRight();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].SteerType, SteerType::CloseCall);
  FixedSteps(20);
  // This is an absolute time, so the swipe has to come before the first step. Steps last 0.02 s,
  // and 0.18 is the one step time within 0.011 of 0.175.
  EXPECT_NEAR(completedAt, 0.175, 0.011);
  EXPECT_EQ(log, (std::vector<std::string>{"Completed1", "Vibration5", "Shake" + std::to_string(0.25f), "Blink"}));
  EXPECT_EQ(Plays(car, "GoldSmoke"), 1);
  EXPECT_EQ(Plays(car, "Sparks"), 1);
  EXPECT_EQ(Plays(car, "Smoke"), 0);
  EXPECT_FLOAT_EQ(car.gameObject().FindChild("CloseCallMarker")->GetTransform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(car.gameObject().FindChild("CloseCallMarker")->GetComponent<TestRenderer>()->colors[0].a, 0);
}

TEST_F(SteeringTest, AStandingCarSteersSlowWithoutEffects) {
  Lane& open = MakeLane(-2.5f);
  Lane& closed = MakeLane(0, 0, 6);
  Car& car = Spawn(CarTemplate("Sedan"), closed, &open);
  Seconds(2);
  ASSERT_LT(Movement(car).Speed(), 5);
  SwipeRight();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].SteerType, SteerType::Slow);
  // The closed lane's multiplier of 2 is dropped as soon as a slow change starts, before any
  // further step runs.
  EXPECT_FLOAT_EQ(Movement(car).SpeedMultiplier(), 1);
  FixedSteps(30);
  EXPECT_EQ(log, (std::vector<std::string>{"Completed2"}));
  EXPECT_EQ(Plays(car, "Smoke") + Plays(car, "GoldSmoke") + Plays(car, "Sparks"), 0);
  EXPECT_FLOAT_EQ(car.gameObject().FindChild("SteeringMarker")->GetTransform().LocalScale().x, 0.3f);
  EXPECT_NEAR(car.transform().Position().x, -2.5f, 1e-4f);
}

TEST_F(SteeringTest, ANormalLaneChangeSmokesSkidsAndSettlesInTheLane) {
  Lane& open = MakeLane(-2.5f);
  Lane& closed = MakeLane(0, 0, 40);
  Car& car = Spawn(CarTemplate("Sedan"), closed, &open);
  auto* trail = car.gameObject().FindChild("Trail")->GetComponent<TestTrail>();
  EXPECT_FALSE(trail->emitting);  // off from creation
  SwipeRight();
  FixedSteps(2);
  EXPECT_TRUE(trail->emitting);
  EXPECT_TRUE(Movement(car).IsSteering());
  FixedSteps(50);
  EXPECT_EQ(log, (std::vector<std::string>{"Completed0", "Vibration4"}));
  EXPECT_EQ(Plays(car, "Smoke"), 1);
  EXPECT_FALSE(trail->emitting);
  EXPECT_FALSE(Movement(car).IsSteering());
  EXPECT_NEAR(car.transform().Position().x, -2.5f, 1e-4f);
  EXPECT_NEAR(car.transform().EulerAngles().y, 0, 1e-3f);
}

TEST_F(SteeringTest, OneSwipeSteersEveryControlledCarIntoItsOwnNeighbour) {
  Lane& a = MakeLane(5);
  Lane& closedA = MakeLane(2.5f, 0, 40);
  Lane& b = MakeLane(0);
  Lane& closedB = MakeLane(-2.5f, 0, 40);
  auto& t = CarTemplate("Sedan");
  Car& first = Spawn(t, closedA, &b, &a);
  Car& second = Spawn(t, closedB, nullptr, &b);
  SwipeLeft();  // towards larger x
  ASSERT_EQ(started.size(), 2u);
  // Either car may report first: if the first event leads to a, the second must lead to b,
  // otherwise the first must.
  EXPECT_EQ(started[0].DestinationLane.Get() == &a ? started[1].DestinationLane.Get() : started[0].DestinationLane.Get(), &b);
  SwipeLeft();  // neither car has control any more
  EXPECT_EQ(started.size(), 2u);
  (void)first;
  (void)second;
}

TEST_F(SteeringTest, SwipesThatSteerNothing) {
  Lane& closed = MakeLane(0, 0, 40);
  Lane& open = MakeLane(2.5f);
  Car& car = Spawn(CarTemplate("Sedan"), closed, nullptr, &open);
  SwipeRight();  // no lane on that side: the car keeps control
  SwipeEndDetected::Invoke(SwipeEndDetected(SwipeDirection::Left, {0, 0}, {-100, 0}, true));  // over the interface
  PauseToggled::Invoke(PauseToggled(true));
  SwipeLeft();  // paused
  EXPECT_EQ(started.size(), 0u);
  PauseToggled::Invoke(PauseToggled(false));
  EXPECT_TRUE(Movement(car).IsControlled());
  SwipeEndDetected::Invoke(SwipeEndDetected(SwipeDirection::Left, {10, 0}, {10, 300}, false));  // dx 0 counts as right
  EXPECT_EQ(started.size(), 0u);
  // Had an earlier swipe been taken, control would be gone and this one would start nothing.
  SwipeLeft();
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(SteeringTest, ACrashStopsTheLaneChangeWhereItIs) {
  Lane& open = MakeLane(-2.5f);
  Lane& closed = MakeLane(0, 0, 40);
  Car& car = Spawn(CarTemplate("Sedan"), closed, &open);
  SwipeRight();
  FixedSteps(4);
  CarCrashed::Invoke(CarCrashed(&car, car.transform().Position()));
  // Read after the crash event, so the check covers only what later steps do to the car.
  const float x = car.transform().Position().x;
  FixedSteps(20);
  EXPECT_FALSE(Movement(car).IsSteering());
  EXPECT_FLOAT_EQ(car.transform().Position().x, x);
}

}  // namespace
