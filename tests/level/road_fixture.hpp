/*
 * Drives the road code by hand: nothing moves until a test calls Frames, Seconds or FixedSteps,
 * which tick the loop by set amounts of time. A test builds lanes with MakeLane and templates with
 * CarTemplate, and Spawn copies a template into the scene and raises CarSpawned for it. Recorders
 * keep the events that come back. The test components hold plain values in place of meshes,
 * renderers and effects, so that a test can set and read them.
 */
#pragma once
// A scene with physics, tweens and a fresh in-memory store, and small
// builders for lanes and car templates, for the tests of the road.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cars/car.hpp"
#include "cars/car_collisions.hpp"
#include "cars/car_indicator.hpp"
#include "cars/car_movement.hpp"
#include "cars/color_randomizer.hpp"
#include "cars/obstacle.hpp"
#include "cars/visual_hooks.hpp"
#include "core/events/all.hpp"
#include "economy/collectible.hpp"
#include "engine/game_object.hpp"
#include "engine/kv_store.hpp"
#include "engine/loop.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/tween/tween_runner.hpp"
#include "level/despawner.hpp"
#include "level/lane.hpp"
#include "save/prefs.hpp"
#include "scoring/car_scoring.hpp"

// A mesh holder with given bounds.
class FixtureBody : public engine::Behaviour<FixtureBody>, public MeshBoundsSource {
 public:
  static constexpr bool kReusable = true;
  engine::Bounds bounds{{0, 0.5f, 0}, {0.5f, 0.5f, 1}};
  engine::Bounds LocalMeshBounds() const override { return bounds; }
};

// A renderer with named colours per slot.
class TestRenderer : public engine::Behaviour<TestRenderer>, public PaintableRenderer {
 public:
  static constexpr bool kReusable = true;
  std::vector<engine::Color> colors{{1, 1, 1, 1}, {1, 1, 1, 1}};
  std::string mesh = "Arrow", material = "Default";
  int MaterialCount() const override { return static_cast<int>(colors.size()); }
  // The property name is ignored, so every name reads and writes the one colour of the slot; slot
  // has to be from 0 to colors.size() - 1.
  engine::Color GetColor(int slot, std::string_view) const override { return colors[static_cast<size_t>(slot)]; }
  void SetColor(int slot, std::string_view, engine::Color c) override { colors[static_cast<size_t>(slot)] = c; }
  void SetMeshName(std::string_view m) override { mesh = m; }
  void SetMaterialName(std::string_view m) override { material = m; }
};

class TestEffect : public engine::Behaviour<TestEffect>, public ParticleEffect {
 public:
  static constexpr bool kReusable = true;
  void Play() override { ++plays; }
  int plays = 0;
};

class TestTrail : public engine::Behaviour<TestTrail>, public TrailEmitterSwitch {
 public:
  static constexpr bool kReusable = true;
  void SetEmitting(bool on) override { emitting = on; }
  bool IsEmitting() const override { return emitting; }
  bool emitting = true;
};

// Every delivered record of one type, kept alive.
template <class T>
class Recorder {
 public:
  // The handler captures this, so a recorder has to stay where it was built. events is declared
  // before sub_, so it exists before the first event can arrive and is destroyed after the
  // subscription.
  Recorder() : sub_(T::Subscribe([this](const T& e) { events.emplace_back(&e); })) {}
  size_t size() const { return events.size(); }
  const T& operator[](size_t i) const { return *events[i]; }
  const T& back() const { return *events.back(); }
  void clear() { events.clear(); }
  std::vector<Ondrel::EventRef<T>> events;

 private:
  Ondrel::Subscription sub_;
};

class RoadTest : public ::testing::Test {
 protected:
  // A derived fixture calls this before it touches the scene. The store is swapped in before
  // PrefsChanged is raised, so whoever reloads on that event reads the empty store and not the
  // previous test's values.
  void SetUp() override {
    engine::Time::Reset();
    Prefs::SetBackend(&store);
    PrefsChanged().Invoke();
    scene.MakeCurrent();
    tweens.MakeCurrent();
    physics.SetQueriesHitTriggers(false);
    loop.AddSystem(physics);
    loop.AddSystem(tweens);
  }
  void TearDown() override {
    scene.Clear();
    tweens.KillAll();
    // Static, so it outlives the fixture: Prefs must not keep pointing at store, which is
    // destroyed with the test.
    static engine::MemoryStore parked;
    Prefs::SetBackend(&parked);
  }

  // A car template like the content's: a body of the given local bounds
  // and the car components; markers, trails and effects by name.
  engine::GameObject& CarTemplate(const std::string& name, engine::Bounds body = {{0, 0.5f, 0}, {0.5f, 0.5f, 1}},
                                  CollectibleType type = CollectibleType::None) {
    // The template stays outside the scene and is owned by templates. The returned reference stays
    // valid as more are added, because the vector moves only the pointers.
    auto root = std::make_unique<engine::GameObject>(name);
    engine::GameObject& b = root->AddChild("Body");
    b.AddComponent<FixtureBody>().bounds = body;
    b.AddComponent<TestRenderer>();
    engine::GameObject& indicator = root->AddChild("Indicator");
    indicator.AddComponent<TestRenderer>();
    indicator.AddChild("Outline").AddComponent<TestRenderer>();
    for (const char* e : {"Smoke", "GoldSmoke", "Sparks"}) root->AddChild(e).AddComponent<TestEffect>();
    root->AddChild("Trail").AddComponent<TestTrail>();
    for (const char* m : {"SteeringMarker", "CloseCallMarker"}) {
      engine::GameObject& marker = root->AddChild(m);
      marker.GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
      marker.AddComponent<TestRenderer>().colors = {{1, 1, 1, 1}};
    }
    root->AddComponent<Car>();
    root->AddComponent<CarCollisions>();
    auto& movement = root->AddComponent<CarMovement>();
    // The parts are given by name, so these must match the children added above.
    movement.parts = {{"Trail"}, "Smoke", "GoldSmoke", "Sparks", "SteeringMarker", "CloseCallMarker"};
    root->AddComponent<CarScoring>();
    root->AddComponent<CarIndicator>();
    root->AddComponent<ColorRandomizer>();
    root->AddComponent<Collectible>(type, nullptr);
    root->AddComponent<CarDespawner>();
    templates.push_back(std::move(root));
    return *templates.back();
  }

  // A lane at (x, 0, z); a closed one carries its obstacle closedAt units ahead.
  Lane& MakeLane(float x, float z = 0, float closedAt = -1, const std::string& name = "Lane") {
    engine::GameObject& lane = scene.CreateObject(name);
    lane.GetTransform().SetPosition({x, 0, z});
    // Inactive while it is put together, so the obstacle is already a child when the Lane
    // component becomes active.
    lane.SetActive(false);
    // Zero or less means an open lane. The distance is local: MakeLane(-5, -20, 10) puts the
    // barrier at z -10.
    if (closedAt > 0) AddObstacle(lane, closedAt);
    auto& component = lane.AddComponent<Lane>();
    lane.SetActive(true);
    return component;
  }
  engine::GameObject& AddObstacle(engine::GameObject& parent, float localZ) {
    engine::GameObject& o = parent.AddChild("Barrier");
    o.GetTransform().SetLocalPosition({0, 0, localZ});
    auto& box = o.AddComponent<engine::BoxCollider>();
    // Half the height up, so the box stands on the lane from y 0 to 1.
    box.SetCenter({0, 0.5f, 0});
    box.SetSize({2, 1, 0.3f});
    o.AddComponent<Obstacle>();
    return o;
  }

  // Instantiates at the lane and announces it, as the spawner does.
  Car& Spawn(const engine::GameObject& templ, Lane& lane, Lane* left = nullptr, Lane* right = nullptr) {
    engine::GameObject& car = scene.Instantiate(templ, lane.transform().Position(), engine::Quat::Identity());
    Car* c = car.GetComponent<Car>();
    CarSpawned::Invoke(CarSpawned(c, &lane, left, right));
    return *c;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Tick(1.0 / 60.0);
  }
  // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30.5, cut to 30, and 1.51 s gives 91.1,
  // cut to 91.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Frames of exactly one fixed step each.
  void FixedSteps(int n) {
    for (int i = 0; i < n; ++i) loop.Tick(engine::Time::kFixedDeltaTime);
  }

  static CarMovement& Movement(Car& car) { return *car.GetComponent<CarMovement>(); }

  engine::MemoryStore store;
  // Declared ahead of physics and loop, which are constructed from it, and so destroyed after
  // them.
  engine::Scene scene;
  engine::PhysicsWorld physics{scene};
  engine::TweenRunner tweens;
  engine::Loop loop{scene};
  std::vector<std::unique_ptr<engine::GameObject>> templates;
};
