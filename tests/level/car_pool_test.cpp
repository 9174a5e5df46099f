// Cars taken from their template's pool: a car that went comes back as a
// fresh copy would be, under a new identity, and waits unseen meanwhile.
#include <gtest/gtest.h>

#include "level/road_fixture.hpp"

namespace {

// A component that does not say that assignment resets it.
class Unresettable : public engine::Behaviour<Unresettable> {};

// Two lanes 5 units apart in x and one poolable template. Pooled cars go into the first lane and a
// car to compare them with into the second, so both can drive at once.
class CarPoolTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    lane = &MakeLane(0, -20);
    other = &MakeLane(5, -20);
    templ = &CarTemplate("Sedan");
    // The content's templates bring their collider, so the tree matches.
    templ->AddComponent<engine::BoxCollider>();
  }
  // Takes a waiting car, or a new copy when none waits, and announces it with CarSpawned as having
  // no neighbouring lanes. Calling it twice without a frame between puts both cars in one place.
  engine::GameObject& Take() {
    engine::GameObject& car =
        scene.InstantiatePooled(*templ, lane->transform().Position(), engine::Quat::Identity());
    CarSpawned::Invoke(CarSpawned(car.GetComponent<Car>(), lane, nullptr, nullptr));
    return car;
  }
  // The ray runs along x = 0 from z = -40 to z = 60, so it covers the first lane's start and
  // passes 5 units beside the other lane.
  bool RayHitsACar() {
    std::vector<engine::RaycastHit> hits;
    physics.RaycastAll(hits, {0, 0.5f, -40}, {0, 0, 1}, 100);
    for (const auto& hit : hits)
      if (hit.collider && hit.collider->GetComponent<Car>()) return true;
    return false;
  }

  Lane* lane = nullptr;
  Lane* other = nullptr;  // for a car beside the one under test
  engine::GameObject* templ = nullptr;
};

TEST_F(CarPoolTest, AReturnedCarWaitsUnseenAndEveryHandleToItReadsEmpty) {
  // Both counts are taken before the car exists, so a waiting car that still counted as live or
  // still sat in the FixedUpdate list would make them differ below.
  const size_t components = scene.LiveComponentCount();
  const size_t fixedUpdates = scene.HookListSize(engine::Hook::FixedUpdate);
  engine::GameObject& car = Take();
  Seconds(0.5);
  // Without this, the miss checked after the return could just mean that the ray never reaches a
  // car.
  ASSERT_TRUE(RayHitsACar());
  engine::Handle<engine::GameObject> object(&car);
  engine::Handle<Car> marker(car.GetComponent<Car>());
  engine::Handle<engine::GameObject> indicator(car.FindChild("Indicator"));

  scene.Destroy(car);
  Frames(1);
  EXPECT_EQ(scene.PooledCount(*templ), 1u);
  EXPECT_FALSE(object.IsAlive());
  EXPECT_FALSE(marker.IsAlive());
  EXPECT_FALSE(indicator.IsAlive()) << "the children get new identities too";
  EXPECT_EQ(scene.FindComponent<Car>(true), nullptr) << "not in the scene";
  EXPECT_EQ(scene.LiveComponentCount(), components);
  EXPECT_EQ(scene.HookListSize(engine::Hook::FixedUpdate), fixedUpdates);
  // The plain reference still works because the pool keeps the object's storage, though the
  // handles no longer lead to it.
  EXPECT_EQ(Obstacle::On(car), nullptr);
  EXPECT_FALSE(RayHitsACar()) << "its collider left the physics world";
  const engine::Vec3 parked = car.GetTransform().Position();
  Seconds(0.5);
  EXPECT_EQ(car.GetTransform().Position(), parked) << "a waiting car does not drive";
}

TEST_F(CarPoolTest, ATakenCarIsWhatAFreshCopyWouldBe) {
  engine::GameObject& first = Take();
  Seconds(0.3);
  // Leave marks of a life on the road: control, a lane change's state, movement.
  CarControlGained::Invoke(CarControlGained(first.GetComponent<Car>()));
  Seconds(0.3);
  ASSERT_TRUE(first.GetComponent<CarIndicator>()->IsVisible());
  first.FindChild("SteeringMarker")->GetTransform().SetLocalScale({2, 2, 2});
  // Read before the return, because the same storage carries a new id afterwards.
  const engine::ObjectId oldId = first.Id();
  engine::Handle<Car> oldCar(first.GetComponent<Car>());
  scene.Destroy(first);
  Frames(1);

  engine::GameObject& reused = Take();
  // No frame runs between the two spawns, so both cars are the same age and may differ only by the
  // 5 units between their lanes.
  engine::GameObject& fresh = scene.Instantiate(*templ, other->transform().Position(), engine::Quat::Identity());
  CarSpawned::Invoke(CarSpawned(fresh.GetComponent<Car>(), other, nullptr, nullptr));
  const engine::Vec3 apart{5, 0, 0};
  EXPECT_EQ(&reused, &first) << "the same storage";
  EXPECT_NE(reused.Id(), oldId);
  // The first Take made the one copy and the second reused it; the car made by Instantiate does
  // not count for the pool.
  EXPECT_EQ(scene.PoolStatsOf(*templ).copied, 1u);
  EXPECT_EQ(scene.Pools().reused, 1u);
  EXPECT_EQ(reused.Name(), fresh.Name());
  EXPECT_EQ(reused.GetTransform().Position() + apart, fresh.GetTransform().Position());
  EXPECT_EQ(reused.ComponentCount(), fresh.ComponentCount());
  EXPECT_EQ(reused.FindChild("SteeringMarker")->GetTransform().LocalScale(),
            fresh.FindChild("SteeringMarker")->GetTransform().LocalScale());
  EXPECT_FALSE(reused.GetComponent<CarIndicator>()->IsVisible());
  EXPECT_FALSE(reused.FindChild("Indicator")->ActiveSelf());
  EXPECT_FALSE(reused.GetComponent<CarMovement>()->IsControlled());
  EXPECT_FALSE(reused.FindChild("Trail")->GetComponent<TestTrail>()->emitting);
  Seconds(0.5);
  EXPECT_EQ(reused.GetTransform().Position() + apart, fresh.GetTransform().Position()) << "they drive alike";
  EXPECT_FLOAT_EQ(Movement(*reused.GetComponent<Car>()).MultipliedSpeed(),
                  Movement(*fresh.GetComponent<Car>()).MultipliedSpeed());
  // What was meant for the car that went does not reach the one in its storage.
  CarControlGained::Invoke(CarControlGained(oldCar));
  Frames(1);
  EXPECT_FALSE(reused.GetComponent<CarIndicator>()->IsVisible());
  EXPECT_FALSE(reused.GetComponent<CarMovement>()->IsControlled());
}

// One refusal concerns a single instance, the other its whole template; in either case the
// destroyed car adds nothing to the pool.
TEST_F(CarPoolTest, WhatCannotBeResetIsFreedInstead) {
  {  // an instance whose tree changed
    engine::GameObject& car = Take();
    car.AddChild("Extra");
    scene.Destroy(car);
    Frames(1);
    EXPECT_EQ(scene.PooledCount(*templ), 0u);
  }
  {  // a template with a component that cannot be reset by assignment
    engine::GameObject& van = CarTemplate("Van");
    van.AddComponent<engine::BoxCollider>();
    van.AddChild("Extra").AddComponent<Unresettable>();
    EXPECT_FALSE(engine::Scene::CanPool(van));
    engine::GameObject& car = scene.InstantiatePooled(van, {0, 0, 0}, engine::Quat::Identity());
    EXPECT_NE(car.GetComponent<Car>(), nullptr);
    scene.Destroy(car);
    Frames(1);
    EXPECT_EQ(scene.PooledCount(van), 0u);
  }
  EXPECT_TRUE(engine::Scene::CanPool(*templ));
}

// The number given to WarmPool is a total of waiting cars and cars in play. With one car out,
// asking for 3 adds 2, which makes 3 copies with the one from Take.
TEST_F(CarPoolTest, WarmingCountsTheCarsInPlay) {
  engine::GameObject& car = Take();
  scene.WarmPool(*templ, 3);
  EXPECT_EQ(scene.PooledCount(*templ), 2u);
  EXPECT_EQ(scene.PoolStatsOf(*templ).copied, 3u);
  scene.Destroy(car);
  Frames(1);
  // Now 3 cars wait and none is out, so the same request adds nothing, and the three takes below
  // empty the pool without a new copy.
  scene.WarmPool(*templ, 3);
  EXPECT_EQ(scene.PoolStatsOf(*templ).copied, 3u) << "the returned car counts";
  for (int i = 0; i < 3; ++i) Take();
  EXPECT_EQ(scene.PoolStatsOf(*templ).copied, 3u);
  EXPECT_EQ(scene.PooledCount(*templ), 0u);
}

}  // namespace
