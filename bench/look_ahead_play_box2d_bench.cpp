// Look-ahead rays as the game casts them, pose update included, against
// Box2D 2.4.1 doing the same in the same run. A recorder plays the headless
// game (long generated levels, the built-in player) and notes, at the end of
// every fixed step, each car's pose and look-ahead ray, and the other
// colliders of the road (lane closures, the pass and despawn triggers).
// The replay then does in both worlds what a car does in a fixed step: it
// moves (ours: the car's transform under its spawner, which the physics world
// hears of; Box2D: b2Body::SetTransform of a kinematic body) and casts its
// ray, collecting every hit but its own box and the triggers, in the cars'
// order. Cars that come and go are created and removed between steps, out
// of the timing. Budget: ours at least 5 times cheaper per car and step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "cars/car_movement.hpp"
#include "engine/loop.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "ratio_reporter.hpp"
#include "road_game.hpp"

namespace {

using namespace engine;

constexpr float kRayHeight = 0.25f;  // above the car's origin: CarMovement's look-ahead height

// Our yaw turns +z towards +x, clockwise in Box2D's x/y (x, z).
float Box2DAngle(Quat rotation) {
  const Vec3 f = rotation * Vec3::Forward();
  return -std::atan2(f.x, f.z);
}

struct CarPose {
  uint32_t car;  // index into Recording::cars
  Vec3 position;
  Quat rotation;
  float angle;  // the same yaw as a Box2D angle (clockwise in its x/y), kept as a Box2D game keeps it
  Vec3 rayOrigin, rayDirection;
  float rayLength;
};

struct CarShape {
  Vec3 center, size;  // of its box collider, in the car's space
};

struct StaticBox {
  Vec3 center, size;
  float yawDeg;
  bool trigger;
};

struct Step {
  std::vector<CarPose> cars;  // in the order they moved
  std::vector<uint32_t> statics;  // indexes into Recording::statics, live this step
  bool comesOrGoes = true;  // a car or box is made or removed before it (the first step always)
};

struct Recording {
  Vec3 spawnerPosition;
  Quat spawnerRotation = Quat::Identity();
  std::vector<CarShape> cars;
  std::vector<StaticBox> statics;
  std::vector<Step> steps;
  size_t rays = 0;
};

// Runs at the end of every fixed step.
class Recorder final : public System {
 public:
  explicit Recorder(Recording& out) : out_(out) {}
  Scene* scene = nullptr;

  void OnFixedStep() override {
    if (!scene) return;
    Step& step = out_.steps.emplace_back();
    std::vector<CarMovement*> movers;
    scene->FindComponents(movers);
    for (CarMovement* m : movers) {
      if (m->IsPaused()) continue;  // a paused car neither moves nor looks ahead
      const Transform& t = m->transform();
      const auto* box = m->GetComponent<BoxCollider>();
      if (!box) continue;
      auto [it, added] = carIds_.try_emplace(Key(m->gameObject()), static_cast<uint32_t>(out_.cars.size()));
      if (added) {
        out_.cars.push_back({box->Center(), box->Size()});
        if (const GameObject* parent = m->gameObject().Parent()) {
          out_.spawnerPosition = parent->GetTransform().Position();
          out_.spawnerRotation = parent->GetTransform().Rotation();
        }
        frontOffset_[it->second] = box->WorldBounds().Max().z - t.Position().z;
      }
      const Vec3 position = t.Position();
      step.cars.push_back({it->second, position, t.Rotation(), Box2DAngle(t.Rotation()),
                           position + Vec3{0, kRayHeight, frontOffset_[it->second]},
                           t.Forward(), m->LookAheadDistance()});
      ++out_.rays;
    }
    std::vector<Collider*> colliders;
    scene->FindComponents(colliders);
    for (Collider* c : colliders) {
      if (!c->IsLive() || c->GetComponent<CarMovement>()) continue;
      auto [it, added] = staticIds_.try_emplace(Key(c->gameObject()), static_cast<uint32_t>(out_.statics.size()));
      if (added) {
        const YawBox b = c->WorldBox();
        out_.statics.push_back(
            {b.center, b.half * 2.0f, std::atan2(b.sin, b.cos) / kDegToRad, c->IsTrigger()});
      }
      step.statics.push_back(it->second);
    }
  }

 private:
  static uint64_t Key(const GameObject& o) {
    return (static_cast<uint64_t>(o.Id().index) << 32) | o.Id().generation;
  }
  Recording& out_;
  std::unordered_map<uint64_t, uint32_t> carIds_, staticIds_;
  std::unordered_map<uint32_t, float> frontOffset_;
};

const Recording& Play() {
  static Recording recording = [] {
    Recording r;
    Recorder recorder(r);
    bench::RoadGame game(30, 40, 0.8f);
    game.app->GameLoop().AddSystem(recorder);
    recorder.scene = &game.app->GameScene();
    for (int i = 0; i < 60 * 20; ++i) game.Frame();  // fill the road
    r.steps.clear();
    r.rays = 0;
    for (int i = 0; i < 60 * 60; ++i) game.Frame();  // a minute of play
    game.app->GameLoop().RemoveSystem(recorder);
    auto live = [](const Step& s) {
      std::vector<uint32_t> cars, statics = s.statics;
      for (const CarPose& p : s.cars) cars.push_back(p.car);
      std::sort(cars.begin(), cars.end());
      std::sort(statics.begin(), statics.end());
      return std::make_pair(cars, statics);
    };
    for (size_t i = 1; i < r.steps.size(); ++i) r.steps[i].comesOrGoes = live(r.steps[i]) != live(r.steps[i - 1]);
    return r;
  }();
  return recording;
}

// Runs world.Apply(step) for every recorded step, timing only that, after
// world.Prepare(step) has made and removed what came and went. The clock is
// read around each run of steps between two such changes, not around every
// step: with a handful of cars per step, two clock reads a step would add a
// cost of their own to both sides that is no part of either world's work.
template <class World>
void Replay(benchmark::State& state, const Recording& r, World& world) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    double seconds = 0;
    Clock::time_point begin = Clock::now();
    for (const Step& step : r.steps) {
      if (step.comesOrGoes) {
        seconds += std::chrono::duration<double>(Clock::now() - begin).count();
        world.Prepare(step);
        begin = Clock::now();
      }
      world.Apply(step);
    }
    seconds += std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(seconds);
  }
  size_t runs = 0;
  for (const Step& step : r.steps) runs += step.comesOrGoes;
  state.counters["steps_per_timed_run"] = static_cast<double>(r.steps.size()) / static_cast<double>(runs);
  const double rays = static_cast<double>(state.iterations()) * static_cast<double>(r.rays);
  state.counters["ns_per_car_step"] =
      benchmark::Counter(rays, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["cars_per_step"] = static_cast<double>(r.rays) / static_cast<double>(r.steps.size());
  state.counters["hits_per_ray"] = static_cast<double>(world.hits) / rays;
}

// Which of a recording's cars or boxes a step holds.
template <class Make, class Remove, class Each>
void Reconcile(size_t count, std::vector<char>& wanted, Each&& each, Make&& make, Remove&& remove) {
  wanted.assign(count, 0);
  each([&](uint32_t i) {
    wanted[i] = 1;
    make(i);
  });
  for (size_t i = 0; i < count; ++i)
    if (!wanted[i]) remove(i);
}

class OursReplay {
 public:
  explicit OursReplay(const Recording& r)
      : r_(r), cars_(r.cars.size(), nullptr), statics_(r.statics.size(), nullptr) {
    world_.SetQueriesHitTriggers(false);
    spawner_.GetTransform().SetPosition(r.spawnerPosition);
    spawner_.GetTransform().SetRotation(r.spawnerRotation);
    rayHits_.reserve(64);
  }

  void Prepare(const Step& step) {
    Reconcile(
        cars_.size(), wanted_, [&](auto f) { for (const CarPose& p : step.cars) f(p.car); },
        [&](uint32_t i) {
          if (cars_[i]) return;
          const CarPose& p = *std::find_if(step.cars.begin(), step.cars.end(), [&](auto& c) { return c.car == i; });
          GameObject& o = scene_.CreateObject("Car", &spawner_);
          o.GetTransform().SetPosition(p.position);
          o.GetTransform().SetRotation(p.rotation);
          BoxCollider& box = o.AddComponent<BoxCollider>();
          box.SetCenter(r_.cars[i].center);
          box.SetSize(r_.cars[i].size);
          cars_[i] = &o;
        },
        [&](uint32_t i) { Remove(cars_[i]); });
    Reconcile(
        statics_.size(), wanted_, [&](auto f) { for (uint32_t s : step.statics) f(s); },
        [&](uint32_t i) {
          if (statics_[i]) return;
          const StaticBox& b = r_.statics[i];
          GameObject& o = scene_.CreateObject("Static");
          o.GetTransform().SetPosition(b.center);
          o.GetTransform().SetRotation(Quat::Euler(0, b.yawDeg, 0));
          BoxCollider& box = o.AddComponent<BoxCollider>();
          box.SetSize(b.size);
          box.SetIsTrigger(b.trigger);
          statics_[i] = &o;
        },
        [&](uint32_t i) { Remove(statics_[i]); });
    // The new colliders join the world here, as Box2D's bodies join its
    // tree when they are made.
    world_.RaycastAll(rayHits_, {}, Vec3::Forward(), 0);
  }

  // What every car does in the fixed step: it moves, then looks ahead.
  [[gnu::noinline]] void Apply(const Step& step) {
    for (const CarPose& p : step.cars) {
      GameObject* car = cars_[p.car];
      Transform& t = car->GetTransform();
      t.SetPosition(p.position);
      if (!(t.Rotation() == p.rotation)) t.SetRotation(p.rotation);
      world_.RaycastAll(rayHits_, p.rayOrigin, p.rayDirection, p.rayLength);
      for (const RaycastHit& h : rayHits_) hits += &h.gameObject() != car;
    }
  }

  size_t hits = 0;

 private:
  void Remove(GameObject*& o) {
    if (!o) return;
    scene_.DestroyImmediate(*o);
    o = nullptr;
  }

  const Recording& r_;
  Scene scene_;
  PhysicsWorld world_{scene_};
  GameObject& spawner_ = scene_.CreateObject("CarSpawner");
  std::vector<GameObject*> cars_, statics_;
  std::vector<char> wanted_;
  std::vector<RaycastHit> rayHits_;
};

// Collects every fixture the ray crosses but the caster's and the sensors,
// as our query with triggers ignored reports them.
struct CollectAll : b2RayCastCallback {
  std::vector<b2Fixture*> hits;
  const b2Body* self = nullptr;
  float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override {
    if (fixture->IsSensor() || fixture->GetBody() == self) return -1.0f;  // as if it were not there
    hits.push_back(fixture);
    return 1.0f;  // the whole ray, every hit
  }
};

class Box2DReplay {
 public:
  explicit Box2DReplay(const Recording& r) : r_(r), cars_(r.cars.size(), nullptr), statics_(r.statics.size(), nullptr) {
    collect_.hits.reserve(64);
  }

  void Prepare(const Step& step) {
    Reconcile(
        cars_.size(), wanted_, [&](auto f) { for (const CarPose& p : step.cars) f(p.car); },
        [&](uint32_t i) {
          if (cars_[i]) return;
          const CarPose& p = *std::find_if(step.cars.begin(), step.cars.end(), [&](auto& c) { return c.car == i; });
          cars_[i] = Make(b2_kinematicBody, p.position, p.angle, r_.cars[i].center, r_.cars[i].size, false);
        },
        [&](uint32_t i) { Remove(cars_[i]); });
    Reconcile(
        statics_.size(), wanted_, [&](auto f) { for (uint32_t s : step.statics) f(s); },
        [&](uint32_t i) {
          if (statics_[i]) return;
          const StaticBox& b = r_.statics[i];
          statics_[i] = Make(b2_staticBody, b.center, -b.yawDeg * kDegToRad, {}, b.size, b.trigger);
        },
        [&](uint32_t i) { Remove(statics_[i]); });
  }

  [[gnu::noinline]] void Apply(const Step& step) {
    for (const CarPose& p : step.cars) {
      b2Body* body = cars_[p.car];
      body->SetTransform(b2Vec2(p.position.x, p.position.z), p.angle);
      const Vec3 end = p.rayOrigin + p.rayDirection * p.rayLength;
      collect_.hits.clear();
      collect_.self = body;
      world_.RayCast(&collect_, b2Vec2(p.rayOrigin.x, p.rayOrigin.z), b2Vec2(end.x, end.z));
      hits += collect_.hits.size();
    }
  }

  size_t hits = 0;

 private:
  b2Body* Make(b2BodyType type, Vec3 at, float angle, Vec3 offset, Vec3 size, bool sensor) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(at.x, at.z);
    def.angle = angle;
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(size.x * 0.5f, size.z * 0.5f, b2Vec2(offset.x, offset.z), 0);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = sensor;
    body->CreateFixture(&fixture);
    return body;
  }
  void Remove(b2Body*& body) {
    if (!body) return;
    world_.DestroyBody(body);
    body = nullptr;
  }

  const Recording& r_;
  b2World world_{b2Vec2(0, 0)};
  std::vector<b2Body*> cars_, statics_;
  std::vector<char> wanted_;
  CollectAll collect_;
};

void OursInPlay(benchmark::State& state) {
  OursReplay world(Play());
  Replay(state, Play(), world);
}

void Box2DInPlay(benchmark::State& state) {
  Box2DReplay world(Play());
  Replay(state, Play(), world);
}

BENCHMARK(OursInPlay)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Box2DInPlay)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Play();  // recorded before any timing
  RatioReporter reporter("ns_per_car_step");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ours = reporter.nanoseconds.find("OursInPlay/manual_time");
  auto peer = reporter.nanoseconds.find("Box2DInPlay/manual_time");
  if (ours != reporter.nanoseconds.end() && peer != reporter.nanoseconds.end())
    std::printf("in play: ours %.1f ns, Box2D %.1f ns per car and step (move + look-ahead ray), Box2D/ours = %.1fx (goal >= 5x)\n",
                ours->second, peer->second, peer->second / ours->second);
  benchmark::Shutdown();
  return 0;
}
