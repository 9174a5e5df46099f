/*
 * Checks the trail a moving emitter leaves on the ground, and the fog curve. The trail tests
 * switch emitting on or off, move the object and advance the trail in one step through MoveTo,
 * then inspect the points: their spacing, age, segment starts and number. The fog test needs no
 * scene and only evaluates distances.
 */
#include "engine/graphics/trail_emitter.hpp"

#include <gtest/gtest.h>

#include "engine/graphics/environment.hpp"
#include "engine/scene.hpp"

namespace engine {
namespace {

class TrailTest : public ::testing::Test {
 protected:
  TrailTest() : object(scene.CreateObject("Wheel")), trail(object.AddComponent<TrailEmitter>()) {
    trail.minVertexDistance = 1;
    trail.lifetime = 1;
  }
  void MoveTo(float z, float dt = 0.1f) {
    object.GetTransform().SetPosition({0, 0.4f, z});
    trail.Advance(dt);
  }
  // Declaration order is initialisation order: the object is created in the scene and the trail on
  // the object, so these three must stay in this sequence.
  Scene scene;
  GameObject& object;
  TrailEmitter& trail;
};

TEST_F(TrailTest, PointsAreLaidOnTheRoadAtTheMinimumSpacingWithAMovingHead) {
  trail.SetEmitting(true);
  for (int i = 0; i <= 10; ++i) MoveTo(0.25f * static_cast<float>(i));  // 0 .. 2.5
  auto points = trail.Points();
  ASSERT_GE(points.size(), 3u);
  EXPECT_TRUE(points[0].startsSegment);
  EXPECT_EQ(points.back().position, (Vec3{0, 0, 2.5f})) << "the head follows the emitter, on the ground";
  // The last point is left out because the head moves with the emitter and may be closer than the
  // spacing: here it is at 2.5, only 0.5 beyond a point at 2.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    EXPECT_GE(points[i].position.z - points[i - 1].position.z, 1.0f - 1e-5f);
    EXPECT_FALSE(points[i].startsSegment);
  }
}

TEST_F(TrailTest, PointsFadeLinearlyAndLeaveAfterTheirLifetime) {
  trail.SetEmitting(true);
  MoveTo(0);
  MoveTo(2);
  trail.SetEmitting(false);
  size_t count = trail.Points().size();
  trail.Advance(0.5f);
  ASSERT_EQ(trail.Points().size(), count);
  const auto& first = trail.Points()[0];
  // The plain 1 - age works because the fixture sets the lifetime to 1.
  EXPECT_NEAR(trail.ColorOf(first).a, trail.color.a * (1 - first.age), 1e-5f);
  trail.Advance(0.6f);
  EXPECT_TRUE(trail.Points().empty());
}

TEST_F(TrailTest, StoppingAndStartingBeginsANewSegment) {
  trail.SetEmitting(true);
  // Short steps keep the total time far below the lifetime, so no segment start expires before the
  // count.
  MoveTo(0, 0.01f);
  MoveTo(3, 0.01f);
  trail.SetEmitting(false);
  MoveTo(10, 0.01f);  // not emitting: nothing joins the jump
  trail.SetEmitting(true);
  MoveTo(10, 0.01f);
  MoveTo(12, 0.01f);
  int segments = 0;
  for (const auto& p : trail.Points()) segments += p.startsSegment ? 1 : 0;
  EXPECT_EQ(segments, 2);
}

TEST_F(TrailTest, TheOldestPointGivesWayWhenFull) {
  trail.maxPoints = 4;
  trail.lifetime = 100;
  trail.SetEmitting(true);
  for (int i = 0; i < 20; ++i) MoveTo(static_cast<float>(i) * 1.5f, 0.01f);
  EXPECT_EQ(trail.Points().size(), 4u);
  // This point was laid in mid-trail; once the older ones are dropped it has to become the start,
  // as nothing is left to join it to.
  EXPECT_TRUE(trail.Points()[0].startsSegment);
  EXPECT_EQ(trail.Points().back().position.z, 19 * 1.5f);
}

TEST(Fog, AmountIsLinearBetweenStartAndEnd) {
  FogSettings fog;
  fog.start = 10;
  fog.end = 30;
  const std::pair<float, float> cases[] = {{0, 0}, {10, 0}, {20, 0.5f}, {30, 1}, {100, 1}};
  // Between the limits the amount is (distance - start) / (end - start), so 20 gives 10 / 20 =
  // 0.5; outside them it is held at 0 or 1.
  for (auto [distance, amount] : cases) EXPECT_FLOAT_EQ(fog.Amount(distance), amount) << distance;
  fog.end = fog.start;  // degenerate: a hard edge, never a division by zero
  EXPECT_EQ(fog.Amount(9), 0.0f);
  EXPECT_EQ(fog.Amount(10), 1.0f);
  fog.enabled = false;
  EXPECT_EQ(fog.Amount(100), 0.0f);
}

}  // namespace
}  // namespace engine
