/*
 * Checks named colours on materials, the materials each mesh renderer owns, and the tweens that
 * animate them. The tween calls aren't handed a runner, yet the fixture's runner advances them, so
 * it has to exist before they start. Tween time moves only through Update, which names the clock
 * it advances.
 */
#include "engine/graphics/material.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/material_tweens.hpp"
#include "engine/graphics/mesh_builder.hpp"
#include "engine/graphics/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/tween_runner.hpp"

namespace engine {
namespace {

TEST(Material, NamedColoursWithTheTwoTheShadersRead) {
  Material m;
  EXPECT_EQ(m.GetColor("_BaseColor"), (Color{1, 1, 1, 1}));
  EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{0, 0, 0, 1}));
  EXPECT_FALSE(m.HasColor("_RimColor"));
  EXPECT_EQ(m.GetColor("_RimColor", {0.5f, 0.5f, 0.5f, 1}), (Color{0.5f, 0.5f, 0.5f, 1})) << "fallback when missing";

  m.SetColor("_BaseColor", {1, 0, 0, 1});
  m.SetColor("_RimColor", {0, 1, 0, 1});
  EXPECT_EQ(m.BaseColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(m.GetColor(Material::kBaseColor), (Color{1, 0, 0, 1}));
  EXPECT_EQ(m.GetColor("_RimColor"), (Color{0, 1, 0, 1}));
  EXPECT_FALSE(m.HasColor("_basecolor")) << "names are case-sensitive";

  int rim = m.PropertyIndex("_RimColor");
  EXPECT_EQ(m.PropertyIndex("_RimColor"), rim) << "an index stays put";
  m.SetColorAt(rim, {0, 0, 1, 1});
  EXPECT_EQ(m.GetColor("_RimColor"), (Color{0, 0, 1, 1}));
  // This also shows that asking HasColor about "_basecolor" added nothing, or the new index would
  // be rim + 2.
  EXPECT_EQ(m.PropertyIndex("_Other"), rim + 1) << "a missing property is added";
}

// Two boxes in separate submeshes, so a renderer of this mesh takes two materials, one per slot.
std::shared_ptr<const Mesh> TwoSlotMesh() {
  MeshBuilder b;
  b.AddBox({}, {1, 1, 1}, {});
  b.BeginSubMesh();
  b.AddBox({0, 1, 0}, {1, 1, 1}, {});
  return std::make_shared<const Mesh>(b.Build());
}

TEST(MeshRenderer, InstancesOwnTheirMaterialsAndShareTheMesh) {
  Scene scene;
  // The template stands outside the scene; only the copies made from it belong there.
  GameObject templ("Car");
  templ.AddComponent<MeshRenderer>(TwoSlotMesh(), std::vector<Material>{Material(), Material()});
  GameObject& a = scene.Instantiate(templ);
  GameObject& b = scene.Instantiate(templ);
  auto* ra = a.GetComponent<MeshRenderer>();
  auto* rb = b.GetComponent<MeshRenderer>();
  ra->GetMaterial(1).SetColor("_BaseColor", {1, 0, 0, 1});
  EXPECT_EQ(rb->GetMaterial(1).BaseColor(), (Color{1, 1, 1, 1}));
  EXPECT_EQ(templ.GetComponent<MeshRenderer>()->GetMaterial(1).BaseColor(), (Color{1, 1, 1, 1}));
  EXPECT_EQ(ra->GetMesh(), rb->GetMesh());
  EXPECT_TRUE(ra->Visible());
  EXPECT_FALSE(ra->CastsBlobShadow());
}

class MaterialTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    // With linear easing half the time means half the change, which the expected values rely on.
    // The default is global, so TearDown restores it.
    SetDefaultEase(Ease::Linear);
  }
  void TearDown() override { SetDefaultEase(Ease::Default); }
  TweenRunner runner;
  Scene scene;
};

TEST_F(MaterialTweenTest, ColourAndFadeMoveTheNamedPropertyOnTheFrameClock) {
  GameObject& o = scene.CreateObject("Car");
  auto& r = o.AddComponent<MeshRenderer>(TwoSlotMesh(), std::vector<Material>{Material(), Material()});
  // Starting from black, halfway to {1, 1, 0} is {0.5, 0.5, 0}.
  r.GetMaterial(1).SetColor("_BaseColor", {0, 0, 0, 1});
  Tweens::MaterialColor(r, 1, "_BaseColor", {1, 1, 0, 1}, 1.0f);
  Tweens::MaterialFade(r, 0, "_EmissionColor", 0.0f, 1.0f);
  runner.Update(Clock::Frame, 0.5f);
  // Five seconds would finish both one-second tweens if the clock were ignored.
  runner.Update(Clock::Fixed, 5.0f);  // another clock: no effect
  Color c = r.GetMaterial(1).BaseColor();
  EXPECT_NEAR(c.r, 0.5f, 1e-4f);
  EXPECT_NEAR(c.g, 0.5f, 1e-4f);
  EXPECT_NEAR(c.b, 0.0f, 1e-4f);
  // The fade moves alpha alone, from the default 1 towards 0.
  EXPECT_NEAR(r.GetMaterial(0).EmissionColor().a, 0.5f, 1e-4f);
  runner.Update(Clock::Frame, 0.5f);
  EXPECT_EQ(r.GetMaterial(1).BaseColor(), (Color{1, 1, 0, 1}));
}

TEST_F(MaterialTweenTest, StopsWhenTheRendererIsDestroyed) {
  GameObject& o = scene.CreateObject("Car");
  auto& r = o.AddComponent<MeshRenderer>(TwoSlotMesh(), std::vector<Material>{Material(), Material()});
  Tweens::MaterialColor(r, 1, "_BaseColor", {0, 0, 0, 1}, 1.0f);
  runner.Update(Clock::Frame, 0.25f);
  scene.DestroyImmediate(o);
  runner.Update(Clock::Frame, 0.5f);  // would write through a dangling renderer
  // Only 0.75 s of the one-second tween have passed, so a count of 0 means it was dropped, not
  // that it finished.
  EXPECT_EQ(runner.LiveCount(), 0u);
}

}  // namespace
}  // namespace engine
