/*
 * Checks the two ways a car leaves the road, by reaching a trigger and by a level transition. The
 * fixture puts one trigger ahead of the lanes, and each test then runs the loop. The recorder
 * shows that one event comes for each car.
 */
#include "level/despawner.hpp"

#include "level/road_fixture.hpp"

namespace {

class DespawnTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    engine::GameObject& trigger = scene.CreateObject("Despawn");
    trigger.GetTransform().SetPosition({0, 0, 6});
    auto& box = trigger.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    // Centred on z 6, the box reaches from z 5.5 to 6.5 and from x -10 to 10.
    box.SetSize({20, 4, 1});
    trigger.AddComponent<Despawner>();
  }
  Recorder<CarDespawned> despawned;
};

TEST_F(DespawnTest, CarsEnteringTheTriggerGoOnceAndOtherObjectsStay) {
  Lane& lane = MakeLane(0);
  Car& car = Spawn(CarTemplate("Sedan"), lane);
  engine::GameObject& marker = scene.CreateObject("Marker");
  marker.GetTransform().SetPosition({3, 0, 0});
  marker.AddComponent<engine::BoxCollider>();
  // The car reference dangles after the despawn, so the handle is taken before.
  engine::Handle<Car> handle(&car);
  Seconds(1.5);
  EXPECT_FALSE(handle.IsAlive());
  ASSERT_EQ(despawned.size(), 1u);
  EXPECT_EQ(despawned[0].Car, handle);
  EXPECT_NE(scene.Find("Marker"), nullptr);
}

TEST_F(DespawnTest, ATransitionRemovesEveryCarOnceAlsoQueuedAndSteeringOnes) {
  Lane& closed = MakeLane(-5, -20, 10);
  Lane& open = MakeLane(-7.5f, -20);
  auto& t = CarTemplate("Sedan");
  Car& head = Spawn(t, closed, &open);
  Spawn(t, closed, &open);
  Spawn(t, open);
  Seconds(0.5);
  SwipeEndDetected::Invoke(SwipeEndDetected(SwipeDirection::Right, {0, 0}, {100, 0}, false));
  Frames(3);
  ASSERT_TRUE(Movement(head).IsSteering());
  // Leaves only the transition's own events to count.
  despawned.clear();
  LevelTransitionStarted::Invoke(LevelTransitionStarted());
  Frames(1);
  EXPECT_EQ(despawned.size(), 3u);
  std::vector<Car*> left;
  scene.FindComponents(left);
  EXPECT_TRUE(left.empty());
}

}  // namespace
