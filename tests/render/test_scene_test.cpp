/*
 * Checks that the demonstration scene holds what the renderer needs to show, and that its
 * interface reacts to a swipe. The first test builds the scene and counts objects by name,
 * component and paint colour. The second builds only the interface, without fonts, and finds the
 * swipe chip by its position among the generated quads.
 */
#include "render/test_scene.hpp"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/camera/camera.hpp"
#include "engine/graphics/blob_shadow.hpp"
#include "engine/graphics/mesh_renderer.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/trail_emitter.hpp"
#include "render/icons.hpp"

namespace render {
namespace {

TEST(TestScene, HoldsTheRoadItsCarsAndEffects) {
  engine::Scene scene;
  TestScene test;
  test.Build(scene);
  EXPECT_NE(scene.FindComponent<engine::Camera>(), nullptr);
  EXPECT_NE(scene.Find("Barrier"), nullptr);
  std::vector<engine::MeshRenderer*> renderers;
  scene.FindComponents(renderers);
  // The set drops duplicates, so its size equals the number of cars only if no two share a colour.
  // Alpha is not compared.
  std::set<std::tuple<float, float, float>> paints;
  int cars = 0, cones = 0;
  for (engine::MeshRenderer* r : renderers) {
    std::string_view name = r->gameObject().Name();
    if (name == "Car") {
      ++cars;
      // Material 1, read just below, exists only if there are two.
      ASSERT_EQ(r->MaterialCount(), 2u);
      engine::Color c = r->GetMaterial(1).BaseColor();
      paints.insert({c.r, c.g, c.b});
      EXPECT_NE(r->GetComponent<engine::BlobShadow>(), nullptr);
    }
    cones += name == "Cone" ? 1 : 0;
  }
  EXPECT_GE(cars, 6);
  EXPECT_EQ(paints.size(), static_cast<size_t>(cars)) << "every car has its own colour";
  EXPECT_GE(cones, 3);
  std::vector<engine::TrailEmitter*> trails;
  scene.FindComponents(trails);
  ASSERT_FALSE(trails.empty());
  EXPECT_GT(trails[0]->Points().size(), 4u);
  auto* smoke = scene.FindComponent<engine::ParticleSystem>();
  ASSERT_NE(smoke, nullptr);
  EXPECT_GT(smoke->AliveCount(), 10u);
  EXPECT_GT(TestLaneX(0), TestLaneX(1)) << "lane 0 has the largest x";
}

TEST(TestScene, TheSwipeChipTakesTheColourOfTheLastSwipe) {
  IconAtlas icons;
  const int w = 390, h = 844;
  auto chipColour = [&](TestScene::Swipe swipe) {
    UiDrawList list;
    TestScene().BuildUi(list, nullptr, nullptr, icons, w, h, {1, swipe});
    // The last filled shape covering the chip's centre.
    float cx = w * TestScene::kChipX, cy = h * (1 - TestScene::kChipY);
    const UiVertex* found = nullptr;
    auto v = list.Vertices();
    for (size_t i = 0; i < v.size(); i += 6) {
      // A vertex minus its local offset is the centre of its shape, so the first vertex of six is
      // enough to place the quad.
      float x = v[i].x - v[i].localX, y = v[i].y - v[i].localY;
      // Mode 0 is a plain shape. The width limit, 390 * 0.45 = 175.5 for the half width, leaves
      // out backgrounds as wide as the screen. Later matches replace earlier ones, because what is
      // added last is drawn on top.
      if (v[i].mode == 0 && std::fabs(cx - x) < v[i].halfWidth && std::fabs(cy - y) < v[i].halfHeight &&
          v[i].halfWidth < w * 0.45f)
        found = &v[i];
    }
    EXPECT_NE(found, nullptr);
    return found ? std::tuple<int, int, int>{found->color[0], found->color[1], found->color[2]}
                 : std::tuple<int, int, int>{};
  };
  auto left = chipColour(TestScene::Swipe::Left), right = chipColour(TestScene::Swipe::Right);
  engine::Color l = TestScene::SwipeColor(TestScene::Swipe::Left);
  // Adding 0.5 before the cast rounds to the nearest byte, as the vertex colour does.
  EXPECT_EQ(std::get<0>(left), static_cast<int>(l.r * 255 + 0.5f));
  EXPECT_NE(left, right);
}

}  // namespace
}  // namespace render
