#pragma once
// A scene with a physics world on its loop, boxes made in one call, and a
// component that records the physics callbacks its object receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene.hpp"

namespace physics_test {

using namespace engine;

struct Heard {
  std::string kind;  // "trigger" or "collision"
  std::string other;
  Collision collision;
};

class Listener : public Behaviour<Listener> {
 public:
  std::vector<Heard> heard;
  void (*onCollision)(Listener& self, const Collision& c) = nullptr;
  size_t Count(const std::string& kind) const {
    size_t n = 0;
    for (const Heard& h : heard) n += h.kind == kind;
    return n;
  }

 protected:
  void OnTriggerEnter(Collider& other) override { heard.push_back({"trigger", other.gameObject().Name(), {}}); }
  void OnCollisionEnter(const Collision& c) override {
    heard.push_back({"collision", c.gameObject->Name(), c});
    if (onCollision) onCollision(*this, c);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    loop.AddSystem(world);
  }
  // A box collider of the given size centred at pos (unless centre moves it), yawed by yaw degrees.
  GameObject& Box(const std::string& name, Vec3 pos, Vec3 size, float yaw = 0, bool trigger = false) {
    GameObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(pos);
    o.GetTransform().SetRotation(Quat::Euler(0, yaw, 0));
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
  }
  Listener& Listen(GameObject& o) { return o.AddComponent<Listener>(); }
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) loop.Tick(Time::kFixedDeltaTime);
  }
  std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.gameObject().Name());
    return names;
  }

  Scene scene;
  Loop loop{scene};
  PhysicsWorld world{scene};
};

}  // namespace physics_test
