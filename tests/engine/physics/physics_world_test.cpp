#include "engine/physics/physics_world.hpp"

#include <gtest/gtest.h>

#include "physics_test_scene.hpp"

using namespace engine;
using physics_test::Listener;
using physics_test::PhysicsTest;

TEST_F(PhysicsTest, TriggerIsEnteredOncePerEntryByBothObjects) {
  GameObject& gate = Box("Gate", {0, 0.5f, 10}, {40, 1, 1}, 0, true);  // road-wide
  GameObject& car = Box("Car", {0, 0.5f, 0}, {1.8f, 1.4f, 4});
  Listener& gateHears = Listen(gate);
  Listener& carHears = Listen(car);
  auto driveTo = [&](float z) {
    car.GetTransform().SetPosition({0, 0.5f, z});
    Step();
  };
  driveTo(5);
  EXPECT_TRUE(gateHears.heard.empty());
  driveTo(8);  // front face at 10: touching counts
  driveTo(9);
  driveTo(11);
  ASSERT_EQ(gateHears.Count("trigger"), 1u);
  EXPECT_EQ(gateHears.heard[0].other, "Car");
  ASSERT_EQ(carHears.Count("trigger"), 1u);
  EXPECT_EQ(carHears.heard[0].other, "Gate");
  EXPECT_EQ(carHears.Count("collision"), 0u);

  driveTo(20);  // left
  driveTo(10);  // back in: a new entry
  EXPECT_EQ(gateHears.Count("trigger"), 2u);
  EXPECT_EQ(carHears.Count("trigger"), 2u);
}

TEST_F(PhysicsTest, TouchingBoxesReportContactAtTheSharedFace) {
  GameObject& a = Box("A", {1, 0.7f, 2}, {2, 1.4f, 4});
  GameObject& b = Box("B", {3, 0.7f, 2}, {2, 1.4f, 4});
  Listener& aHears = Listen(a);
  Listener& bHears = Listen(b);
  Step();
  ASSERT_EQ(aHears.heard.size(), 1u);
  ASSERT_EQ(bHears.heard.size(), 1u);
  const Collision& ca = aHears.heard[0].collision;
  EXPECT_EQ(ca.gameObject, &b);
  EXPECT_EQ(ca.collider, b.GetComponent<BoxCollider>());
  ASSERT_GE(ca.contactCount, 3);
  EXPECT_EQ(ca.GetContact(0).point, (Vec3{2, 0.7f, 2}));  // the middle of the shared face
  for (int i = 1; i < ca.contactCount; ++i) EXPECT_FLOAT_EQ(ca.GetContact(i).point.x, 2);
  EXPECT_EQ(ca.GetContact(0).normal, (Vec3{-1, 0, 0}));  // from B towards A
  EXPECT_FLOAT_EQ(ca.GetContact(0).separation, 0);
  const Collision& cb = bHears.heard[0].collision;
  EXPECT_EQ(cb.gameObject, &a);
  EXPECT_EQ(cb.GetContact(0).point, ca.GetContact(0).point);
  EXPECT_EQ(cb.GetContact(0).normal, (Vec3{1, 0, 0}));

  Step(3);  // still touching: no new entry
  EXPECT_EQ(aHears.heard.size(), 1u);
}

TEST_F(PhysicsTest, ContactOfTurnedOverlappingBoxesIsInTheirOverlap) {
  // A car turned mid lane change noses into the back of another.
  GameObject& leader = Box("Leader", {0, 0.7f, 10}, {1.8f, 1.4f, 4});
  GameObject& steering = Box("Steering", {0.5f, 0.7f, 6.5f}, {1.8f, 1.4f, 4}, 30);
  Listener& hears = Listen(steering);
  Step();
  ASSERT_EQ(hears.Count("collision"), 1u);
  const ContactPoint& c = hears.heard[0].collision.GetContact(0);
  // Its front-left corner pokes about 0.68 into the leader's rear.
  Bounds region = Bounds::FromMinMax({-0.9f, 0, 8}, {0.9f, 1.4f, 8.7f});
  EXPECT_TRUE(region.Contains(c.point)) << c.point.x << " " << c.point.z;
  EXPECT_FLOAT_EQ(c.point.y, 0.7f);
  EXPECT_LT(c.separation, 0);
  EXPECT_LT(c.normal.z, 0);  // from the leader back towards the steering car
  (void)leader;
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedObjectsAreNeverCalledBack) {
  GameObject& still = Box("Still", {0, 0.5f, 0}, {2, 1, 2});
  GameObject& disabled = Box("Disabled", {0.5f, 0.5f, 0}, {2, 1, 2});
  GameObject& inactive = Box("Inactive", {-0.5f, 0.5f, 0}, {2, 1, 2});
  GameObject& doomed = Box("Doomed", {0, 0.5f, 0.5f}, {2, 1, 2}, 0, true);
  Listener& stillHears = Listen(still);
  Listener& disabledHears = Listen(disabled);
  Listen(inactive);
  Handle<Listener> doomedHears(&Listen(doomed));
  disabled.GetComponent<BoxCollider>()->SetEnabled(false);
  inactive.SetActive(false);
  scene.Destroy(doomed);  // queued: the step of this frame still sees the object
  Step();
  EXPECT_TRUE(stillHears.heard.empty());
  EXPECT_TRUE(disabledHears.heard.empty());
  EXPECT_FALSE(doomedHears);

  // Enabled again while overlapping: that is an entry.
  inactive.SetActive(true);
  Step();
  ASSERT_EQ(stillHears.heard.size(), 1u);
  EXPECT_EQ(stillHears.heard[0].other, "Inactive");
  disabled.GetComponent<BoxCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(stillHears.heard.size(), 2u);
  EXPECT_EQ(disabledHears.Count("collision"), 2u);  // Still and Inactive
}

TEST_F(PhysicsTest, BothObjectsHearOneContactEvenWhenTheFirstDisablesItsCollider) {
  // Each car disables its own collider on contact, as a crashed car does.
  auto crash = [](Listener& self, const Collision&) { self.GetComponent<BoxCollider>()->SetEnabled(false); };
  GameObject& a = Box("A", {0, 0.5f, 0}, {2, 1, 2});
  GameObject& b = Box("B", {1.5f, 0.5f, 0}, {2, 1, 2});
  GameObject& c = Box("C", {-1.5f, 0.5f, 0}, {2, 1, 2});
  Listener& aHears = Listen(a);
  Listener& bHears = Listen(b);
  Listener& cHears = Listen(c);
  aHears.onCollision = bHears.onCollision = cHears.onCollision = crash;
  Step();
  // A-B enters first (registration order); A is then out, so A-C is dropped.
  ASSERT_EQ(aHears.heard.size(), 1u);
  EXPECT_EQ(aHears.heard[0].other, "B");
  ASSERT_EQ(bHears.heard.size(), 1u);
  EXPECT_EQ(bHears.heard[0].other, "A");
  EXPECT_TRUE(cHears.heard.empty());
}

TEST_F(PhysicsTest, CallbacksMayDestroyObjectsAtOnce) {
  GameObject& a = Box("A", {0, 0.5f, 0}, {2, 1, 2});
  Box("B", {1.5f, 0.5f, 0}, {2, 1, 2});
  Box("C", {-1.5f, 0.5f, 0}, {2, 1, 2});
  Listener& hears = Listen(a);
  hears.onCollision = [](Listener& self, const Collision& col) {
    self.gameObject().GetScene()->DestroyImmediate(*col.gameObject);
  };
  Step();  // B and C leave the scene from inside the callbacks; nothing dangles
  EXPECT_EQ(hears.heard.size(), 2u);
  EXPECT_EQ(world.ColliderCount(), 1u);
  EXPECT_EQ(world.RaycastAll({-5, 0.5f, 0}, {1, 0, 0}).size(), 1u);
}

TEST(PhysicsWorldSetup, AdoptsLiveCollidersAndClonesJoinIt) {
  Time::Reset();
  Scene scene;
  GameObject& early = scene.CreateObject("Early");
  early.AddComponent<BoxCollider>();
  scene.CreateObject("Off").AddComponent<BoxCollider>().SetEnabled(false);
  GameObject templ("Car");
  templ.AddComponent<BoxCollider>().SetSize({1.8f, 1.4f, 4});
  {
    PhysicsWorld world(scene);
    EXPECT_EQ(PhysicsWorld::Of(scene), &world);
    EXPECT_EQ(world.ColliderCount(), 1u);
    GameObject& clone = scene.Instantiate(templ, {0, 0, 20}, Quat::Identity());
    EXPECT_EQ(world.ColliderCount(), 2u);
    auto hits = world.RaycastAll({0, 0.25f, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0].gameObject(), &clone);
    EXPECT_EQ(clone.Name(), "Car(Clone)");
  }
  EXPECT_EQ(PhysicsWorld::Of(scene), nullptr);
  scene.Clear();  // colliders outlive their world without touching it
}
