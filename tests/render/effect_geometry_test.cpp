/*
 * Checks the vertices generated for blob shadows, particles and tyre trails. Each test sets up the
 * inputs, appends to an empty vertex list and then measures positions and alpha. The expected
 * shapes come from simple geometry, with six vertices to a quad.
 */
#include "render/effect_geometry.hpp"

#include <gtest/gtest.h>

#include "engine/scene.hpp"

namespace render {
namespace {

using engine::Vec3;

TEST(EffectGeometry, BlobShadowIsAFlatEllipseQuadTurnedWithItsCar) {
  std::vector<EffectVertex> out;
  AppendBlobShadow(out, {3, 1.2f, 7}, {2, 4}, engine::kPi / 2, 0.4f);
  ASSERT_EQ(out.size(), 6u);
  float minX = 1e9f, maxX = -1e9f;
  for (const EffectVertex& v : out) {
    EXPECT_FLOAT_EQ(v.position.y, kShadowHeight) << "on the road, not at the car's height";
    // An alpha of 0.4 is stored as 0.4 * 255 = 102.
    EXPECT_EQ(v.color[3], 102);
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  // Turned a quarter: the 4-unit length now lies along x.
  EXPECT_NEAR(maxX - minX, 4, 1e-4f);
}

TEST(EffectGeometry, ParticlesFaceTheCamera) {
  engine::Scene scene;
  engine::GameObject& o = scene.CreateObject("Smoke");
  engine::ParticleSettings s;
  // With no speed the particles stay where they were emitted, at the origin, so the vertex
  // positions below are pure corner offsets.
  s.speedMin = s.speedMax = 0;
  s.sizeMin = s.sizeMax = 2;
  auto& p = o.AddComponent<engine::ParticleSystem>(s);
  p.Emit(3);
  std::vector<EffectVertex> out;
  Vec3 right{1, 0, 0}, up = Vec3{0, 1, 1}.Normalized();
  AppendParticles(out, p, right, up);
  ASSERT_EQ(out.size(), 18u);
  // The camera's right and up vectors span the plane of the quads. Their cross product is the
  // plane's normal, and a vertex in that plane has a dot product of 0 with it.
  Vec3 facing = engine::Cross(right, up);
  for (const EffectVertex& v : out) {
    EXPECT_NEAR(engine::Dot(v.position, facing), 0, 1e-4f) << "in the plane facing the camera";
    // A corner lies 1 unit along right and 1 along up, which makes its distance the square root of
    // 2.
    EXPECT_NEAR(v.position.Length(), std::sqrt(2.0f), 1e-4f) << "a corner of a 2-unit square";
  }
}

TEST(EffectGeometry, TrailsJoinOnlyPointsOfOneSegmentAndFade) {
  engine::Scene scene;
  engine::GameObject& o = scene.CreateObject("Wheel");
  auto& trail = o.AddComponent<engine::TrailEmitter>();
  trail.minVertexDistance = 1;
  trail.lifetime = 2;
  trail.SetEmitting(true);
  for (float z : {0.0f, 1.0f, 2.0f}) {
    o.GetTransform().SetPosition({0, 0, z});
    trail.Advance(0.5f);
  }
  // Switching emission off and on ends one segment and begins another, so the points at z = 2 and
  // z = 5 belong to different ribbons.
  trail.SetEmitting(false);
  trail.SetEmitting(true);
  for (float z : {5.0f, 6.0f}) {
    o.GetTransform().SetPosition({0, 0, z});
    trail.Advance(0.5f);
  }
  std::vector<EffectVertex> out;
  AppendTrail(out, trail);
  for (const EffectVertex& v : out) {
    EXPECT_FALSE(v.position.z > 2.0f + 1e-4f && v.position.z < 5.0f - 1e-4f) << "no ribbon across the gap";
    EXPECT_FLOAT_EQ(v.position.y, kTrailHeight);
  }
  // front() and back() need a vertex to look at, so an empty trail stops the test here.
  ASSERT_FALSE(out.empty());
  // The oldest point is faintest.
  EXPECT_LT(out.front().color[3], out.back().color[3]);
}

}  // namespace
}  // namespace render
