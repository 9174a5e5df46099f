#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_scene.hpp"

using namespace engine;
using physics_test::Listener;
using physics_test::PhysicsTest;

namespace {
constexpr Vec3 kCar{1.8f, 1.4f, 4.0f};
}

TEST_F(PhysicsTest, RaycastAllReturnsEveryHitInRegistrationOrderWithTheirDistances) {
  Box("Middle", {0, 0.7f, 10}, kCar);
  Box("Near", {0, 0.7f, 5}, kCar);
  Box("Far", {0, 0.7f, 15}, kCar);
  Box("OtherLane", {3, 0.7f, 8}, kCar);
  auto hits = world.RaycastAll({0, 0.25f, 0}, {0, 0, 2}, 20);  // direction need not be unit length
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Middle", "Near", "Far"}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_FLOAT_EQ(hits[0].distance, 8);
  EXPECT_FLOAT_EQ(hits[1].distance, 3);
  EXPECT_FLOAT_EQ(hits[2].distance, 13);
  EXPECT_EQ(hits[1].point, (Vec3{0, 0.25f, 3}));
  EXPECT_EQ(hits[1].normal, (Vec3{0, 0, -1}));

  EXPECT_EQ(Names(world.RaycastAll({0, 0.25f, 0}, {0, 0, 1}, 11)), (std::vector<std::string>{"Middle", "Near"}));
  RaycastHit nearest;
  ASSERT_TRUE(world.Raycast({0, 0.25f, 0}, {0, 0, 1}, nearest, 20));
  EXPECT_EQ(nearest.gameObject().Name(), "Near");
}

TEST_F(PhysicsTest, RaysMeetBoxesWhereTheirShapeIs) {
  struct Case {
    const char* what;
    float yaw;
    Vec3 size;
    Vec3 origin;
    bool hits;
    float distance;
  };
  const float diagonal = std::sqrt(2.0f);
  const Case cases[] = {
      {"turned a quarter, it is wide across the lane", 90, {1, 1, 4}, {1.5f, 0.5f, 0}, true, 9.5f},
      {"but not wider than its length", 90, {1, 1, 4}, {2.5f, 0.5f, 0}, false, 0},
      {"unturned, the same ray passes beside it", 0, {1, 1, 4}, {1.5f, 0.5f, 0}, false, 0},
      {"turned 45 degrees, its corner points at the ray", 45, {2, 1, 2}, {0.1f, 0.5f, 0}, true, 10.1f - diagonal},
      {"a ray over a low box misses it", 0, {2, 1, 2}, {0, 1.25f, 0}, false, 0},
      {"a ray just under its top hits it", 0, {2, 1, 2}, {0, 0.95f, 0}, true, 9},
      {"a ray that starts inside does not report it", 0, {2, 1, 40}, {0, 0.5f, 0}, false, 0},
  };
  for (const Case& c : cases) {
    GameObject& box = Box("Box", {0, 0.5f, 10}, c.size, c.yaw);
    auto hits = world.RaycastAll(c.origin, {0, 0, 1}, 20);
    ASSERT_EQ(hits.size(), c.hits ? 1u : 0u) << c.what;
    if (c.hits) {
      EXPECT_NEAR(hits[0].distance, c.distance, 1e-4f) << c.what;
    }
    scene.DestroyImmediate(box);
  }
}

TEST_F(PhysicsTest, FiltersLeaveOutWhatTakesNoPart) {
  Box("Plain", {0, 0.5f, 2}, {1, 1, 1});
  GameObject& disabled = Box("Disabled", {0, 0.5f, 4}, {1, 1, 1});
  disabled.GetComponent<BoxCollider>()->SetEnabled(false);
  Box("Inactive", {0, 0.5f, 6}, {1, 1, 1}).SetActive(false);
  Box("IgnoreRaycast", {0, 0.5f, 8}, {1, 1, 1}).SetLayer(kIgnoreRaycastLayer);
  Box("Trigger", {0, 0.5f, 10}, {1, 1, 1}, 0, true);
  Box("Layer5", {0, 0.5f, 12}, {1, 1, 1}).SetLayer(5);
  scene.Destroy(Box("Destroyed", {0, 0.5f, 14}, {1, 1, 1}));  // queued: gone for queries already

  Vec3 o{0, 0.5f, 0}, fwd{0, 0, 1};
  using Names_ = std::vector<std::string>;
  EXPECT_EQ(Names(world.RaycastAll(o, fwd)), (Names_{"Plain", "Trigger", "Layer5"}));
  EXPECT_EQ(Names(world.RaycastAll(o, fwd, 100, kAllLayers)), (Names_{"Plain", "IgnoreRaycast", "Trigger", "Layer5"}));
  EXPECT_EQ(Names(world.RaycastAll(o, fwd, 100, LayerBit(5))), (Names_{"Layer5"}));
  EXPECT_EQ(Names(world.RaycastAll(o, fwd, 100, kDefaultRaycastLayers, TriggerInteraction::Ignore)),
            (Names_{"Plain", "Layer5"}));
  world.SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(world.RaycastAll(o, fwd)), (Names_{"Plain", "Layer5"}));
  EXPECT_EQ(Names(world.RaycastAll(o, fwd, 100, kDefaultRaycastLayers, TriggerInteraction::Collide)),
            (Names_{"Plain", "Trigger", "Layer5"}));

  disabled.GetComponent<BoxCollider>()->SetEnabled(true);  // re-enabled: registered again, so last
  world.SetQueriesHitTriggers(true);
  EXPECT_EQ(Names(world.RaycastAll(o, fwd)), (Names_{"Plain", "Trigger", "Layer5", "Disabled"}));
}

TEST_F(PhysicsTest, QueriesSeeTransformsAsTheyAreNow) {
  GameObject& road = scene.CreateObject("Road");
  GameObject& car = Box("Car", {0, 0.5f, 10}, {1, 1, 1});
  car.SetParent(&road);
  Vec3 o{0, 0.5f, 0}, fwd{0, 0, 1};
  ASSERT_EQ(world.RaycastAll(o, fwd, 20).size(), 1u);

  car.GetTransform().SetPosition({0, 0.5f, 30});
  EXPECT_TRUE(world.RaycastAll(o, fwd, 20).empty());
  road.GetTransform().SetPosition({0, 0, -15});  // moving the parent moves the box
  auto hits = world.RaycastAll(o, fwd, 20);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits[0].distance, 14.5f);
  car.GetComponent<BoxCollider>()->SetSize({1, 1, 3});
  EXPECT_FLOAT_EQ(world.RaycastAll(o, fwd, 20)[0].distance, 13.5f);
}

TEST_F(PhysicsTest, BadRaysHitNothing) {
  Box("Box", {0, 0.5f, 5}, {1, 1, 1});
  const float nan = std::nanf("");
  EXPECT_TRUE(world.RaycastAll({0, 0.5f, 0}, {0, 0, 0}).empty());
  EXPECT_TRUE(world.RaycastAll({0, 0.5f, 0}, {0, 0, 1}, -1).empty());
  EXPECT_TRUE(world.RaycastAll({nan, 0.5f, 0}, {0, 0, 1}).empty());
  EXPECT_TRUE(world.RaycastAll({0, 0.5f, 0}, {0, nan, 1}).empty());
  EXPECT_TRUE(world.RaycastAll({0, 0.5f, 0}, {0, 0, 1}, nan).empty());
  EXPECT_EQ(world.RaycastAll({0, 0.5f, 0}, {0, 0, 1}).size(), 1u);  // unlimited by default

  // Nor is a box whose height is not a number hit, along z or slanted.
  Box("Lost", {0, nan, 8}, {1, 1, 1});
  EXPECT_EQ(Names(world.RaycastAll({0, 0.5f, 0}, {0, 0, 1}, 20)), (std::vector<std::string>{"Box"}));
  EXPECT_EQ(Names(world.RaycastAll({0, 0.5f, 0}, {0, 0.01f, 1}, 20)), (std::vector<std::string>{"Box"}));
}

TEST_F(PhysicsTest, BoundsHoldTheTurnedBox) {
  GameObject& car = Box("Car", {4, 0.7f, 10}, {2, 1, 4}, 90);
  Bounds b = car.GetComponent<BoxCollider>()->WorldBounds();
  EXPECT_NEAR(b.center.x, 4, 1e-5f);
  EXPECT_NEAR(b.extents.x, 2, 1e-5f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.z, 1, 1e-5f);
  EXPECT_NEAR(b.Max().z, 11, 1e-5f);

  // Pitched upright, the box is held by a taller upright one.
  car.GetTransform().SetRotation(Quat::Euler(90, 0, 0));
  b = car.GetComponent<BoxCollider>()->WorldBounds();
  EXPECT_NEAR(b.extents.y, 2, 1e-5f);
  EXPECT_NEAR(b.extents.z, 0.5f, 1e-5f);

  // Centre and size are in the object's space: scaled and turned with it.
  GameObject& scaled = Box("Scaled", {0, 0, 0}, {1, 1, 1}, 90);
  scaled.GetComponent<BoxCollider>()->SetCenter({0, 0, 1});
  scaled.GetTransform().SetLocalScale({1, 1, 2});
  b = scaled.GetComponent<BoxCollider>()->WorldBounds();
  EXPECT_NEAR(b.center.x, 2, 1e-5f);
  EXPECT_NEAR(b.extents.x, 1, 1e-5f);
  EXPECT_NEAR(b.extents.z, 0.5f, 1e-5f);
}

TEST_F(PhysicsTest, OverlapBoxAndClosestPoint) {
  Box("A", {0, 0.5f, 0}, {2, 1, 2});
  Box("B", {3, 0.5f, 0}, {2, 1, 2}, 45);
  Box("Trigger", {0, 0.5f, 3}, {2, 1, 2}, 0, true);
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> n;
    for (Collider* c : cs) n.push_back(c->gameObject().Name());
    return n;
  };
  using Names_ = std::vector<std::string>;
  // Touches A's face and stops short of B's corner at x = 3 - sqrt(2).
  EXPECT_EQ(names(world.OverlapBox({1.25f, 0.5f, 0}, {0.25f, 0.5f, 0.5f})), (Names_{"A"}));
  EXPECT_EQ(names(world.OverlapBox({1.5f, 0.5f, 0}, {0.6f, 0.5f, 3})), (Names_{"A", "B", "Trigger"}));
  EXPECT_EQ(names(world.OverlapBox({1.5f, 0.5f, 0}, {0.6f, 0.5f, 3}, Quat::Identity(), kAllLayers,
                                   TriggerInteraction::Ignore)),
            (Names_{"A", "B"}));
  EXPECT_TRUE(world.OverlapBox({0, 5, 0}, {10, 1, 10}).empty());

  Collider& b = *scene.Find("B")->GetComponent<BoxCollider>();
  EXPECT_EQ(b.ClosestPoint({3, 0.5f, 0.2f}), (Vec3{3, 0.5f, 0.2f}));  // inside: the point itself
  Vec3 p = b.ClosestPoint({0, 0.5f, 0});                              // towards the left corner
  EXPECT_NEAR(p.x, 3 - std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(p.z, 0, 1e-5f);
}

// The broad phase only narrows the search: on a random road (turned cars,
// cars straddling columns, long and wide boxes, boxes far off to the side)
// every query must find exactly what testing every collider finds.
TEST_F(PhysicsTest, QueriesAgreeWithTestingEveryCollider) {
  uint32_t seed = 7;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<BoxCollider*> all;
  for (int i = 0; i < 120; ++i) {
    Vec3 size{next(1, 2.5f), next(0.5f, 2), next(2, 6)};
    if (i % 17 == 0) size = {40, 1, 1};  // a road-wide trigger
    if (i % 23 == 0) size = {1, 1, 60};  // a long barrier
    float x = i == 50 ? 500.0f : next(-8, 8);
    std::string name = "B";  // not "B" + ...: g++ 12 -O3 warns falsely about that
    name += std::to_string(i);
    GameObject& o = Box(name, {x, next(0, 1), next(0, 150)}, size, i % 3 ? 0 : next(-40, 40));
    all.push_back(o.GetComponent<BoxCollider>());
  }
  for (int round = 0; round < 3; ++round) {
    for (int r = 0; r < 300; ++r) {
      Vec3 origin{next(-10, 10), next(0, 1.5f), next(-5, 150)};
      Vec3 dir = r % 4 ? Vec3{0, 0, 1} : Vec3{next(-1, 1), next(-0.2f, 0.2f), next(-1, 1)};
      float length = next(1, 30);
      std::vector<std::string> expected;
      PreparedRay ray = PreparedRay::Make(origin, dir.Normalized(), length);
      for (BoxCollider* c : all) {
        float d;
        Vec3 n;
        if (RayEntersBox(c->WorldBox(), ray, d, n)) expected.push_back(c->gameObject().Name());
      }
      ASSERT_EQ(Names(world.RaycastAll(origin, dir, length)), expected) << "ray " << r;

      Vec3 half{next(0.2f, 3), next(0.2f, 1), next(0.2f, 6)};
      Quat turn = Quat::Euler(0, next(-30, 30), 0);
      YawBox query = YawBox::Fit(origin, half * 2.0f, turn);
      std::vector<Collider*> overlapping;
      for (BoxCollider* c : all)
        if (BoxesOverlap(query, c->WorldBox())) overlapping.push_back(c);
      ASSERT_EQ(world.OverlapBox(origin, half, turn), overlapping) << "box " << r;
    }
    // First move a few boxes (queries test those one by one), then many
    // (the broad phase is rebuilt), and ask again.
    size_t stride = round == 0 ? 40 : 2;
    for (size_t i = 0; i < all.size(); i += stride) all[i]->transform().Translate({next(-2, 2), 0, next(-3, 3)});
    all[3 + static_cast<size_t>(round)]->transform().Translate({-300, 0, 0});
  }
}

// Traffic as the game moves it: cars under a spawner drive on in small steps
// (crossing the grid's buckets), change lanes (turning and crossing its
// columns), the spawner moves them all at once, one drives far beyond the
// road (the grid is rebuilt) and one grows oversize. After every step, rays
// along +z and -z and slanted ones find exactly what testing every collider
// finds, in registration order.
TEST_F(PhysicsTest, QueriesFollowTrafficAsItMoves) {
  uint32_t seed = 11;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  GameObject& spawner = scene.CreateObject("Spawner");
  std::vector<BoxCollider*> cars;
  for (int i = 0; i < 40; ++i) {
    std::string name = "Car";  // not "Car" + ...: g++ 12 -O3 warns falsely about that
    name += std::to_string(i);
    GameObject& car = Box(name, {static_cast<float>(i % 4) * 3 - 4.5f, 0.7f, i * 2.5f}, kCar);
    car.SetParent(&spawner);
    cars.push_back(car.GetComponent<BoxCollider>());
  }
  GameObject& barrier = Box("Barrier", {-6, 0.5f, 50}, {1, 1, 1}, 0, true);
  cars.push_back(barrier.GetComponent<BoxCollider>());

  auto check = [&](int step) {
    for (int r = 0; r < 40; ++r) {
      Vec3 origin{next(-7, 7), next(0, 1.5f), next(-10, 120)};
      Vec3 dir = r % 3 == 0 ? Vec3{0, 0, 1} : r % 3 == 1 ? Vec3{0, 0, -1} : Vec3{next(-1, 1), 0, next(-1, 1)};
      float length = next(1, 12);
      std::vector<std::string> expected;
      std::vector<std::pair<float, Vec3>> where;  // distance and normal of each
      PreparedRay ray = PreparedRay::Make(origin, dir.Normalized(), length);
      for (BoxCollider* c : cars) {
        float d;
        Vec3 n;
        if (RayEntersBox(c->WorldBox(), ray, d, n)) {
          expected.push_back(c->gameObject().Name());
          where.emplace_back(d, n);
        }
      }
      auto hits = world.RaycastAll(origin, dir, length);
      ASSERT_EQ(Names(hits), expected) << "step " << step << " ray " << r;
      for (size_t h = 0; h < hits.size(); ++h) {
        EXPECT_NEAR(hits[h].distance, where[h].first, 1e-4f) << "step " << step << " ray " << r;
        EXPECT_EQ(hits[h].normal, where[h].second) << "step " << step << " ray " << r;
      }
    }
  };
  for (int step = 0; step < 120; ++step) {
    for (size_t i = 0; i < 40; ++i) {
      Transform& t = cars[i]->transform();
      t.Translate({0, 0, 0.2f + 0.01f * static_cast<float>(i % 5)});
      if ((step + static_cast<int>(i)) % 30 < 6) {  // a lane change: turn, slide across, turn back
        const bool back = (step + static_cast<int>(i)) % 30 == 5;
        t.SetRotation(Quat::Euler(0, back ? 0.0f : 20.0f, 0));
        t.Translate({0.5f, 0, 0});
      }
    }
    if (step % 40 == 10) spawner.GetTransform().Translate({0, 0, -8});
    if (step == 60) cars[7]->transform().Translate({0, 0, 400});
    if (step == 90) cars[8]->SetSize({1.8f, 1.4f, 30});
    check(step);
  }
}

// A car under a spawner driving on in uneven steps and sliding sideways
// (within its grid cells most steps, into the next bucket or column now and
// then), among other traffic: after every move, rays placed on the edges of
// its current bounds meet it exactly as those bounds say. Closed intervals:
// a ray along a side face grazes it, one that ends on the near face reaches
// it, one that starts on the face hits it at 0; one a float's step outside,
// or one that starts inside, does not.
TEST_F(PhysicsTest, EdgeRaysMeetAMovingBoxWhereItsBoundsAre) {
  GameObject& spawner = scene.CreateObject("Spawner");
  spawner.GetTransform().SetPosition({0.25f, 0, -3});
  for (int i = 0; i < 12; ++i) {
    std::string name = "Other";  // not "Other" + ...: g++ 12 -O3 warns falsely about that
    name += std::to_string(i);
    Box(name, {static_cast<float>(i % 3) * 3 + 6, 0.7f, static_cast<float>(i) * 9}, kCar).SetParent(&spawner);
  }
  GameObject& car = Box("Car", {0, 0.7f, 0}, kCar);
  car.SetParent(&spawner);
  BoxCollider& box = *car.GetComponent<BoxCollider>();
  Listener& gateHears = Listen(Box("Gate", {0, 0.5f, 15}, {40, 1, 1}, 0, true));  // road-wide: passed once
  box.SetCenter({0, 0.1f, 0.3f});  // off the pivot, as a car's collider is
  const auto below = [](float v) { return std::nextafter(v, -1e30f); };
  const auto above = [](float v) { return std::nextafter(v, 1e30f); };
  struct Ray {
    const char* what;
    Vec3 origin;
    float directionZ;
    float length;
    bool hits;
    float distance;
  };
  float z = 0, x = 0;
  for (int step = 0; step < 90; ++step) {
    z += 0.13f + 0.05f * static_cast<float>(step % 7);
    x += step % 20 < 4 ? 0.3f : step % 20 < 8 ? -0.3f : 0.0f;
    car.GetTransform().SetLocalPosition({x, 0.7f, z});
    const Bounds b = box.WorldBounds();
    const Vec3 lo = b.Min(), hi = b.Max();
    const float y = b.center.y, behind = lo.z - 3, ahead = hi.z + 3;
    const Ray rays[] = {
        {"along the middle", {b.center.x, y, behind}, 1, 10, true, lo.z - behind},
        {"grazing the left face", {lo.x, y, behind}, 1, 10, true, lo.z - behind},
        {"grazing the right face", {hi.x, y, behind}, 1, 10, true, lo.z - behind},
        {"grazing the top", {b.center.x, hi.y, behind}, 1, 10, true, lo.z - behind},
        {"a step beside the right face", {above(hi.x), y, behind}, 1, 10, false, 0},
        {"a step under the bottom", {b.center.x, below(lo.y), behind}, 1, 10, false, 0},
        {"ending on the near face", {b.center.x, y, behind}, 1, lo.z - behind, true, lo.z - behind},
        {"ending a step short", {b.center.x, y, behind}, 1, below(lo.z - behind), false, 0},
        {"starting on the near face, zero length", {b.center.x, y, lo.z}, 1, 0, true, 0},
        {"starting inside", {b.center.x, y, b.center.z}, 1, 10, false, 0},
        {"backward, ending on the far face", {b.center.x, y, ahead}, -1, ahead - hi.z, true, ahead - hi.z},
        {"backward, starting inside", {b.center.x, y, b.center.z}, -1, 10, false, 0},
    };
    for (const Ray& r : rays) {
      std::vector<RaycastHit> hits;
      world.RaycastAll(hits, r.origin, {0, 0, r.directionZ}, r.length);
      const RaycastHit* hit = nullptr;
      for (const RaycastHit& h : hits)
        if (&h.gameObject() == &car) hit = &h;
      ASSERT_EQ(hit != nullptr, r.hits) << r.what << ", step " << step;
      if (hit) {
        EXPECT_EQ(hit->distance, r.distance) << r.what << ", step " << step;
        EXPECT_EQ(hit->normal, (Vec3{0, 0, -r.directionZ})) << r.what << ", step " << step;
      }
    }
    Step();
    if (step == 45) box.SetSize({1.8f, 1.4f, 5});  // a new shape is read again, not followed
    if (step == 60) spawner.GetTransform().SetLocalScale({1, 1, 1.5f});  // the parent stretches it: read again
  }
  size_t carEntries = 0;
  for (const auto& h : gateHears.heard) carEntries += h.other == "Car";
  EXPECT_EQ(carEntries, 1u);
}

// Each car looks ahead right after its own move, as cars do in a fixed
// step: every ray sees the boxes where they are at that moment, the one
// just moved included, while cars drive into the next bucket, change
// columns, turn, carry a trailer (a collider on a child object that must
// follow its car), and the road fills past the world's first room.
TEST_F(PhysicsTest, EachCarsRayAfterItsOwnMoveSeesTheRoadAsItIsNow) {
  GameObject& spawner = scene.CreateObject("Spawner");
  std::vector<BoxCollider*> all;  // in registration order, as hits come
  std::vector<GameObject*> cars;
  auto addCar = [&](int i) {
    std::string name = "Car";  // not "Car" + ...: g++ 12 -O3 warns falsely about that
    name += std::to_string(i);
    GameObject& car = Box(name, {static_cast<float>(i % 4) * 3 - 4.5f, 0.7f, static_cast<float>(i) * 1.7f}, kCar);
    car.SetParent(&spawner);
    all.push_back(car.GetComponent<BoxCollider>());
    cars.push_back(&car);
    if (i % 5 == 0) {
      GameObject& trailer = car.AddChild(name + "Trailer");
      trailer.GetTransform().SetLocalPosition({0, 0, -5});
      BoxCollider& box = trailer.AddComponent<BoxCollider>();
      box.SetSize(kCar);
      all.push_back(&box);
    }
  };
  for (int i = 0; i < 40; ++i) addCar(i);
  for (int step = 0; step < 80; ++step) {
    if (step == 30)
      for (int i = 40; i < 100; ++i) addCar(i);  // more colliders than the world first made room for
    if (step == 50) spawner.GetTransform().Translate({0, 0, -6});
    for (size_t i = 0; i < cars.size(); ++i) {
      Transform& t = cars[i]->GetTransform();
      const int phase = (step + static_cast<int>(i)) % 24;
      t.Translate({phase < 3 ? 0.6f : 0.0f, 0, 0.25f + 0.05f * static_cast<float>(i % 7)});  // on, and across now and then
      if (i % 9 == 0) t.SetRotation(Quat::Euler(0, phase < 4 ? 15.0f : 0.0f, 0));
      // From the car's front, read as the game reads it (the ray comes
      // before anything else asks for the moved car's world matrix).
      const Vec3 origin = t.Position() + Vec3{0, 0.25f, 2.05f};
      const float length = 9;
      std::vector<RaycastHit> hits;
      world.RaycastAll(hits, origin, {0, 0, 1}, length);
      std::vector<std::string> expected;
      const PreparedRay ray = PreparedRay::Make(origin, {0, 0, 1}, length);
      for (BoxCollider* c : all) {
        float d;
        Vec3 n;
        if (RayEntersBox(c->WorldBox(), ray, d, n)) expected.push_back(c->gameObject().Name());
      }
      ASSERT_EQ(Names(hits), expected) << "step " << step << ", car " << i;
    }
    Step();
  }
}
