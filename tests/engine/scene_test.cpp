#include "engine/scene.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/loop.hpp"

using namespace engine;

namespace {
std::vector<std::string> g_hooks;

class Probe : public Behaviour<Probe> {
 public:
  std::string tag = "p";
  int updates = 0;

 protected:
  void Awake() override { g_hooks.push_back(tag + ":Awake"); }
  void OnEnable() override { g_hooks.push_back(tag + ":OnEnable"); }
  void Start() override { g_hooks.push_back(tag + ":Start"); }
  void Update() override { ++updates; }
  void OnDisable() override { g_hooks.push_back(tag + ":OnDisable"); }
  void OnDestroy() override { g_hooks.push_back(tag + ":OnDestroy"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_hooks.clear();
    Time::Reset();
  }
  Scene scene;
  Loop loop{scene};
};
}  // namespace

TEST_F(SceneTest, HooksRunInLifecycleOrder) {
  GameObject& o = scene.CreateObject("Car");
  Probe& p = o.AddComponent<Probe>();
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
  loop.Tick(1.0 / 60);
  loop.Tick(1.0 / 60);
  EXPECT_EQ(p.updates, 2);
  o.SetActive(false);
  loop.Tick(1.0 / 60);
  EXPECT_EQ(p.updates, 2);
  scene.Destroy(o);
  EXPECT_EQ(g_hooks.back(), "p:OnDisable");  // destruction waits for the frame end
  loop.Tick(1.0 / 60);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(SceneTest, AwakeWaitsForFirstActivationAndDisabledComponentStillAwakes) {
  GameObject& parent = scene.CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = parent.AddChild("Child");
  Probe& p = child.AddComponent<Probe>();
  EXPECT_TRUE(g_hooks.empty());
  p.SetEnabled(false);
  parent.SetActive(true);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"p:Awake"}));
  p.SetEnabled(true);
  EXPECT_EQ(g_hooks.back(), "p:OnEnable");
}

TEST_F(SceneTest, InstantiateCopiesTemplateAppendsCloneAndRunsCreationHooks) {
  GameObject templ("Sedan");  // outside any scene: no hooks
  templ.GetTransform().SetLocalPosition({1, 2, 3});
  templ.AddComponent<Probe>().tag = "t";
  templ.AddChild("Wheel").AddComponent<Probe>().tag = "w";
  EXPECT_TRUE(g_hooks.empty());

  GameObject& copy = scene.Instantiate(templ);
  EXPECT_EQ(copy.Name(), "Sedan(Clone)");
  EXPECT_EQ(copy.GetTransform().LocalPosition(), (Vec3{1, 2, 3}));
  ASSERT_EQ(copy.ChildCount(), 1u);
  EXPECT_EQ(copy.Child(0).Name(), "Wheel");
  EXPECT_NE(copy.GetComponent<Probe>(), templ.GetComponent<Probe>());
  EXPECT_EQ(copy.GetComponentInChildren<Probe>()->tag, "t");
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"t:Awake", "t:OnEnable", "w:Awake", "w:OnEnable"}));
  EXPECT_EQ(scene.Instantiate(copy).Name(), "Sedan(Clone)(Clone)");
}

TEST_F(SceneTest, HandlesEmptyOnDestructionAndImmediateDestructionIsImmediate) {
  GameObject& o = scene.CreateObject("Truck");
  Handle<GameObject> ho(&o);
  Handle<Probe> hp(&o.AddComponent<Probe>());
  scene.Destroy(o);
  EXPECT_TRUE(ho);  // deferred: still readable this frame
  scene.FlushDestroyed();
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hp);

  GameObject& o2 = scene.CreateObject("Bus");
  Handle<GameObject> h2(&o2);
  scene.DestroyImmediate(o2);
  EXPECT_FALSE(h2);
  EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(SceneTest, FindsComponentsOnObjectChildrenAndScene) {
  GameObject& road = scene.CreateObject("Road");
  GameObject& lane = road.AddChild("Lane");
  lane.AddComponent<Probe>().tag = "lane";
  GameObject& hidden = road.AddChild("Hidden");
  hidden.AddComponent<Probe>().tag = "hidden";
  hidden.SetActive(false);
  EXPECT_EQ(road.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(road.GetComponentInChildren<Probe>()->tag, "lane");
  std::vector<Probe*> active, all;
  scene.FindComponents(active);
  scene.FindComponents(all, /*includeInactive=*/true);
  EXPECT_EQ(active.size(), 1u);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(scene.Find("Hidden"), nullptr);
  EXPECT_EQ(scene.Find("Lane"), &lane);
  EXPECT_EQ(lane.GetComponentInParent<Probe>()->tag, "lane");
}

TEST_F(SceneTest, WorldTransformsFollowTheParentChain) {
  GameObject& parent = scene.CreateObject("Parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalRotation(Quat::Euler(0, 90, 0));
  GameObject& child = parent.AddChild("Child");
  child.GetTransform().SetLocalPosition({0, 0, 1});
  Vec3 p = child.GetTransform().Position();
  EXPECT_NEAR(p.x, 11, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  child.GetTransform().SetPosition({0, 0, 0});
  EXPECT_NEAR(child.GetTransform().Position().x, 0, 1e-5);
  child.SetParent(nullptr);
  EXPECT_NEAR(child.GetTransform().LocalPosition().x, 0, 1e-5);
  EXPECT_EQ(scene.RootCount(), 2u);
}

TEST_F(SceneTest, FixedStepsRunEveryTwentyMillisecondsOfScaledTime) {
  struct Counter : Behaviour<Counter> {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  Counter& c = scene.CreateObject("C").AddComponent<Counter>();
  for (int i = 0; i < 60; ++i) loop.Tick(1.0 / 60);
  EXPECT_EQ(c.fixed, 50);
  Time::SetTimeScale(0.5f);
  for (int i = 0; i < 60; ++i) loop.Tick(1.0 / 60);
  EXPECT_EQ(c.fixed, 75);
  EXPECT_NEAR(Time::GameTime(), 1.5, 1e-6);
  EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-6);
  Time::SetTimeScale(1);
}

TEST_F(SceneTest, DestroyedObjectAndItsChildrenStopRunningAtOnce) {
  GameObject& car = scene.CreateObject("Car");
  GameObject& body = car.AddChild("Body");
  Probe& own = car.AddComponent<Probe>();
  Probe& child = body.AddComponent<Probe>();
  loop.Tick(1.0 / 60);
  scene.Destroy(car);
  // Later hooks of the same frame skip both, yet both are still readable.
  scene.RunHook<Hook::Update>();
  EXPECT_EQ(own.updates, 1);
  EXPECT_EQ(child.updates, 1);
  EXPECT_TRUE(body.IsDestroying());
  EXPECT_EQ(body.GetComponent<Probe>(), &child);
  loop.Tick(1.0 / 60);
  EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(SceneTest, OnDestroyStillFindsItsNeighbours) {
  struct Marker : Behaviour<Marker> {};
  struct Reporter : Behaviour<Reporter> {
    bool* found = nullptr;
    void OnDestroy() override { *found = GetComponent<Marker>() != nullptr; }
  };
  bool found = false;
  GameObject& o = scene.CreateObject("Car");
  o.AddComponent<Marker>();
  o.AddComponent<Reporter>().found = &found;
  scene.Destroy(o);
  scene.FlushDestroyed();
  EXPECT_TRUE(found);
}

namespace {
// Records its Update in g_hooks and runs a step the test gives it.
class Actor : public Behaviour<Actor> {
 public:
  std::string tag;
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    g_hooks.push_back(tag);
    if (onUpdate) onUpdate();
  }
};
}  // namespace

// The order is the order in which the components awoke, whatever a hook
// changes: one that starts running behind the cursor runs in the same pass,
// one in front of it (itself included) waits for the next, one that stops
// is not called; components without an Update leave the list.
TEST_F(SceneTest, UpdateRunsInAwakeOrderUnderChangesMadeByHooks) {
  std::vector<Actor*> a;
  for (const char* tag : {"a", "b", "c", "d", "e"}) {
    Actor& actor = scene.CreateObject(tag).AddComponent<Actor>();
    actor.tag = tag;
    a.push_back(&actor);
  }
  scene.CreateObject("Idle").AddComponent<Probe>().SetEnabled(false);
  struct Quiet : Behaviour<Quiet> {};
  scene.CreateObject("Quiet").AddComponent<Quiet>();
  loop.Tick(1.0 / 60);
  EXPECT_EQ(scene.HookListSize(Hook::Update), 5u) << "Quiet has no Update, Probe is disabled";
  EXPECT_EQ(scene.HookListSize(Hook::LateUpdate), 0u);

  a[4]->SetEnabled(false);
  a[1]->onUpdate = [&] {
    a[1]->SetEnabled(false);  // itself: not called again in this pass
    a[1]->SetEnabled(true);
    a[0]->SetEnabled(false);  // behind: already called
    a[2]->gameObject().SetActive(false);
    a[4]->SetEnabled(true);  // in front, started before: called in this pass
  };
  g_hooks.clear();
  loop.Tick(1.0 / 60);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"a", "b", "d", "e"}));

  bool destroyed = false;
  a[1]->onUpdate = [&] {
    if (destroyed) return;  // once: d and e are gone afterwards
    destroyed = true;
    scene.Destroy(a[3]->gameObject());
    scene.DestroyImmediate(*a[4]);
    a[0]->SetEnabled(true);
    a[2]->gameObject().SetActive(true);
  };
  g_hooks.clear();
  loop.Tick(1.0 / 60);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"b", "c"}));
  g_hooks.clear();
  loop.Tick(1.0 / 60);
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(scene.HookListSize(Hook::Update), 3u);
}

// World values are kept between reads; every way the chain can change
// (a move anywhere above, a new parent) is seen by the next read.
TEST_F(SceneTest, KeptWorldPosesFollowEveryChangeOfTheChain) {
  GameObject& road = scene.CreateObject("Road");
  GameObject& lane = road.AddChild("Lane");
  GameObject& car = lane.AddChild("Car");
  GameObject& other = scene.CreateObject("Other");
  other.GetTransform().SetLocalPosition({0, 0, 100});
  lane.GetTransform().SetLocalPosition({3, 0, 0});
  car.GetTransform().SetLocalPosition({0, 0, 5});
  auto expectAt = [&](Vec3 want, const char* after) {
    const Vec3 p = car.GetTransform().Position();
    EXPECT_NEAR(p.x, want.x, 1e-4) << after;
    EXPECT_NEAR(p.y, want.y, 1e-4) << after;
    EXPECT_NEAR(p.z, want.z, 1e-4) << after;
    const Vec3 back = car.GetTransform().InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 0, 1e-4) << after;
    EXPECT_NEAR(back.z, 0, 1e-4) << after;
  };
  expectAt({3, 0, 5}, "start");
  road.GetTransform().SetLocalPosition({0, 2, 0});
  expectAt({3, 2, 5}, "the grandparent moved");
  road.GetTransform().SetLocalRotation(Quat::Euler(0, 90, 0));
  expectAt({5, 2, -3}, "the grandparent turned");
  EXPECT_NEAR(car.GetTransform().Forward().x, 1, 1e-5);
  car.SetParent(&other, /*keepWorldPosition=*/false);
  expectAt({0, 0, 105}, "a new parent");
  EXPECT_NEAR(car.GetTransform().Forward().z, 1, 1e-5);
  car.GetTransform().SetPosition({1, 1, 1});
  expectAt({1, 1, 1}, "placed in world space");
  EXPECT_NEAR(car.GetTransform().LocalPosition().z, -99, 1e-4);
  GameObject& wheel = car.AddChild("Wheel");
  EXPECT_NEAR(wheel.GetTransform().Position().z, 1, 1e-4) << "a new child";
  EXPECT_NEAR(wheel.GetTransform().LocalToWorld().m[14], 1, 1e-4);
  car.GetTransform().SetPosition({1, 1, 4});  // a car that had no children when its matrix was made
  EXPECT_NEAR(wheel.GetTransform().LocalToWorld().m[14], 4, 1e-4) << "a child kept its matrix across its parent's move";

  // Rotation and scale are kept apart from the matrix: a root that only
  // turns or grows (nobody asked for its matrix) still reaches its children.
  GameObject& root = scene.CreateObject("Root");
  GameObject& leaf = root.AddChild("Leaf");
  EXPECT_NEAR(leaf.GetTransform().Forward().z, 1, 1e-5);
  EXPECT_NEAR(leaf.GetTransform().LossyScale().x, 1, 1e-5);
  root.GetTransform().SetLocalRotation(Quat::Euler(0, 90, 0));
  EXPECT_NEAR(leaf.GetTransform().Forward().x, 1, 1e-5) << "the root turned";
  root.GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_NEAR(leaf.GetTransform().LossyScale().x, 2, 1e-5) << "the root grew";
  EXPECT_NEAR(leaf.GetTransform().Forward().x, 1, 1e-5) << "a growth keeps the rotation";
  root.GetTransform().SetLocalPosition({0, 0, 7});
  EXPECT_NEAR(leaf.GetTransform().Position().z, 7, 1e-5);
  EXPECT_NEAR(leaf.GetTransform().LossyScale().x, 2, 1e-5) << "a move keeps the scale";
}

// GetComponent learns per dynamic type whether it is a T; what it learns for
// one type must never answer for another.
TEST_F(SceneTest, GetComponentTellsTypesApartThroughBasesAndInterfaces) {
  struct Hook {
    virtual ~Hook() = default;
  };
  struct Base : Behaviour<Base> {};
  struct Derived : Behaviour<Derived, Base>, Hook {};
  struct Other : Behaviour<Other> {};
  GameObject& a = scene.CreateObject("A");
  Derived& derived = a.AddComponent<Derived>();
  GameObject& b = scene.CreateObject("B");
  b.AddComponent<Other>();
  Base& base = b.AddComponent<Base>();
  for (int round = 0; round < 2; ++round) {  // the second round reads what the first learned
    EXPECT_EQ(a.GetComponent<Base>(), &derived);
    EXPECT_EQ(a.GetComponent<Derived>(), &derived);
    EXPECT_EQ(a.GetComponent<Hook>(), static_cast<Hook*>(&derived));
    EXPECT_EQ(a.GetComponent<Other>(), nullptr);
    EXPECT_EQ(b.GetComponent<Base>(), &base);
    EXPECT_EQ(b.GetComponent<Derived>(), nullptr);
    EXPECT_EQ(b.GetComponent<Hook>(), nullptr);
    std::vector<Base*> bases;
    scene.FindComponents(bases);
    EXPECT_EQ(bases, (std::vector<Base*>{&derived, &base}));
  }
}

// A kept world matrix is the one a fresh computation gives, bit for bit
// (the event log of a seeded run depends on it): after moves of the object
// alone, which remake only the last column, and after moves of its parent.
TEST_F(SceneTest, KeptWorldMatricesEqualFreshOnesBitForBit) {
  GameObject& road = scene.CreateObject("Road");
  road.GetTransform().SetLocalRotation(Quat::Euler(0, 33, 0));
  road.GetTransform().SetLocalPosition({-2.5f, 0, 1.25f});
  GameObject& car = road.AddChild("Car");
  car.GetTransform().SetLocalRotation(Quat::Euler(0, -7, 0));
  auto expectFresh = [&](const char* after) {
    GameObject& fresh = road.AddChild("Fresh");
    fresh.GetTransform().SetLocalRotation(car.GetTransform().LocalRotation());
    fresh.GetTransform().SetLocalPosition(car.GetTransform().LocalPosition());
    EXPECT_EQ(std::memcmp(car.GetTransform().LocalToWorld().m, fresh.GetTransform().LocalToWorld().m, sizeof(Mat4)), 0)
        << after;
    scene.DestroyImmediate(fresh);
  };
  const float steps[] = {0.3f, -7.25f, 1e-3f, -0.0f, 0.0f, 123.5f, -0.1f};
  for (float z : steps) {
    car.GetTransform().SetLocalPosition({z * 0.5f, 0, z});
    expectFresh("the car moved");
  }
  road.GetTransform().SetLocalPosition({3, 0, -4});
  expectFresh("the road moved");
  car.GetTransform().SetLocalPosition({-1, 0, 2});
  expectFresh("the car moved after the road");
  road.GetTransform().SetLocalRotation(Quat::Euler(0, -90, 0));
  car.GetTransform().SetLocalPosition({1, 0, 2});
  expectFresh("the road turned");
}
