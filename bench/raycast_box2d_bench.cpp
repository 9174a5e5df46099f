// Look-ahead ray casts on a road scene: every car casts a ray 10 units
// forward along +z from the middle of its front, 0.25 above its origin, and
// collects every hit. Our PhysicsWorld::RaycastAll against Box2D 2.4.1 with
// the same boxes as static polygons in a b2World and b2World::RayCast with a
// callback that collects all hits, on the same rays in the x/z plane.
// Budget: ours at least 5 times faster. Prints ns per ray and the ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/loop.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene.hpp"
#include "ratio_reporter.hpp"

namespace {

using namespace engine;

constexpr Vec3 kCarSize{1.8f, 1.4f, 4.0f};
constexpr float kLaneWidth = 3.0f;
constexpr float kLookAhead = 10.0f;
constexpr float kRayHeight = 0.25f;

struct Car {
  float x, z, yawDeg;
};

// Cars spread round-robin over the lanes with random gaps; every seventh is
// turned as if half-way through a lane change.
std::vector<Car> Road(int cars) {
  int lanes = cars <= 10 ? 3 : (cars <= 30 ? 4 : 5);
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> gap(1.0f, 6.0f);
  std::vector<float> laneZ(static_cast<size_t>(lanes), 0.0f);
  std::vector<Car> road;
  for (int i = 0; i < cars; ++i) {
    int lane = i % lanes;
    float& z = laneZ[static_cast<size_t>(lane)];
    z += kCarSize.z + gap(rng);
    float x = (static_cast<float>(lane) - 0.5f * static_cast<float>(lanes - 1)) * kLaneWidth;
    float yaw = i % 7 == 3 ? (i % 2 ? 15.0f : -15.0f) : 0.0f;
    road.push_back({x, z, yaw});
  }
  return road;
}

struct Ray {
  Vec3 origin;
};

struct OurScene {
  Scene scene;
  PhysicsWorld world{scene};
  std::vector<Ray> rays;
  explicit OurScene(const std::vector<Car>& road) {
    for (const Car& c : road) {
      GameObject& o = scene.CreateObject("Car");
      o.GetTransform().SetPosition({c.x, 0, c.z});
      o.GetTransform().SetRotation(Quat::Euler(0, c.yawDeg, 0));
      BoxCollider& box = o.AddComponent<BoxCollider>();
      box.SetCenter({0, kCarSize.y * 0.5f, 0});
      box.SetSize(kCarSize);
      rays.push_back({{c.x, kRayHeight, box.WorldBounds().Max().z}});
    }
  }
};

struct CollectAll : b2RayCastCallback {
  std::vector<b2Fixture*> hits;
  float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override {
    hits.push_back(fixture);
    return 1.0f;  // keep going with the full ray
  }
};

struct Box2DScene {
  b2World world{b2Vec2(0, 0)};
  explicit Box2DScene(const std::vector<Car>& road) {
    for (const Car& c : road) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(c.x, c.z);
      def.angle = -c.yawDeg * kDegToRad;  // our yaw turns +z towards +x: clockwise in Box2D's x/y
      b2PolygonShape shape;
      shape.SetAsBox(kCarSize.x * 0.5f, kCarSize.z * 0.5f);
      world.CreateBody(&def)->CreateFixture(&shape, 0.0f);
    }
  }
};

void Ours(benchmark::State& state) {
  auto road = Road(static_cast<int>(state.range(0)));
  OurScene s(road);
  std::vector<RaycastHit> hits;
  hits.reserve(64);
  size_t total = 0;
  for (auto _ : state) {
    for (const Ray& r : s.rays) total += s.world.RaycastAll(hits, r.origin, Vec3::Forward(), kLookAhead);
    benchmark::DoNotOptimize(hits.data());
  }
  int64_t rays = state.iterations() * static_cast<int64_t>(s.rays.size());
  state.counters["ns_per_ray"] =
      benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hits_per_ray"] = static_cast<double>(total) / static_cast<double>(rays);
}

void Box2D(benchmark::State& state) {
  auto road = Road(static_cast<int>(state.range(0)));
  OurScene ours(road);  // the same ray origins
  Box2DScene s(road);
  CollectAll collect;
  collect.hits.reserve(64);
  size_t total = 0;
  for (auto _ : state) {
    for (const Ray& r : ours.rays) {
      collect.hits.clear();
      s.world.RayCast(&collect, b2Vec2(r.origin.x, r.origin.z), b2Vec2(r.origin.x, r.origin.z + kLookAhead));
      total += collect.hits.size();
    }
    benchmark::DoNotOptimize(collect.hits.data());
  }
  int64_t rays = state.iterations() * static_cast<int64_t>(ours.rays.size());
  state.counters["ns_per_ray"] =
      benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hits_per_ray"] = static_cast<double>(total) / static_cast<double>(rays);
}

// As in play: every car moves, then casts its ray, so each query first
// brings the moved car's pose up to date. Reported per car and fixed step.
void OursWhileDriving(benchmark::State& state) {
  auto road = Road(static_cast<int>(state.range(0)));
  OurScene s(road);
  std::vector<Transform*> cars;
  for (size_t i = 0; i < s.scene.RootCount(); ++i) cars.push_back(&s.scene.Root(i).GetTransform());
  std::vector<RaycastHit> hits;
  hits.reserve(64);
  float step = 0.2f;
  for (auto _ : state) {
    for (size_t i = 0; i < cars.size(); ++i) {
      cars[i]->Translate({0, 0, step});
      s.rays[i].origin.z += step;
      s.world.RaycastAll(hits, s.rays[i].origin, Vec3::Forward(), kLookAhead);
    }
    step = -step;  // back and forth, so the road stays the same
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["ns_per_car_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * static_cast<int64_t>(cars.size())),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The cost of a look-ahead ray apart from the road: an empty world, and one
// box straight ahead that every ray hits.
void OursFixedCost(benchmark::State& state) {
  Scene scene;
  PhysicsWorld world{scene};
  if (state.range(0) > 0) {
    GameObject& o = scene.CreateObject("Car");
    o.GetTransform().SetPosition({0, 0, 5});
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetCenter({0, kCarSize.y * 0.5f, 0});
    box.SetSize(kCarSize);
  }
  const Vec3 origin{0, kRayHeight, 0};
  std::vector<RaycastHit> hits;
  hits.reserve(64);
  size_t total = 0;
  for (auto _ : state) {
    total += world.RaycastAll(hits, origin, Vec3::Forward(), kLookAhead);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["ns_per_ray"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hits_per_ray"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

BENCHMARK(Ours)->Arg(10)->Arg(30)->Arg(100);
BENCHMARK(OursFixedCost)->Arg(0)->Arg(1);
BENCHMARK(OursWhileDriving)->Arg(10)->Arg(30)->Arg(100);
BENCHMARK(Box2D)->Arg(10)->Arg(30)->Arg(100);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("ns_per_ray");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int cars : {10, 30, 100}) {
    std::string n = std::to_string(cars);
    auto ours = reporter.nanoseconds.find("Ours/" + n);
    auto peer = reporter.nanoseconds.find("Box2D/" + n);
    if (ours == reporter.nanoseconds.end() || peer == reporter.nanoseconds.end()) continue;
    std::printf("%3d cars: ours %.1f ns/ray, Box2D %.1f ns/ray, Box2D/ours = %.1fx (goal >= 5x)\n", cars, ours->second,
                peer->second, peer->second / ours->second);
  }
  benchmark::Shutdown();
  return 0;
}
