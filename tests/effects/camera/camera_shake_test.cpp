/*
 * Checks a shake that displaces the camera's parent at random, within a radius that shrinks in
 * real time. Requests add to an intensity, each tick lowers it, and the tests measure the rig's
 * distance from its rest position. The clock and the random seed are global, so the fixture sets
 * both before each test.
 */
#include "effects/camera/camera_shake.hpp"

#include <gtest/gtest.h>

#include "core/events/feedback_events.hpp"
#include "engine/loop.hpp"
#include "engine/random.hpp"

using engine::Vec3;

namespace {
class CameraShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Random::Seed(7);
    rig.GetTransform().SetPosition(rest);
    // The camera keeps its own offset inside the rig; the shake is read from the rig, which is the
    // object that moves.
    camera.GetTransform().SetLocalPosition({0, 0, -3});
    // Added only after the rig has its position, so the place it returns to is the one in rest.
    shake = &camera.AddComponent<CameraShake>();
    loop.Tick(0.125);
  }
  void TearDown() override { engine::Time::Reset(); }

  Vec3 Offset() const { return rig.GetTransform().Position() - rest; }

  const Vec3 rest{1, 12, -8};
  engine::Scene scene;
  engine::Loop loop{scene};
  engine::GameObject& rig = scene.CreateObject("Camera Rig");
  engine::GameObject& camera = rig.AddChild("Main Camera");
  CameraShake* shake = nullptr;
};
}  // namespace

TEST_F(CameraShakeTest, RequestsAddUpAndDieOutInRealTimeEvenWhenTheGameClockStops) {
  for (float timeScale : {1.0f, 0.0f}) {
    engine::Time::SetTimeScale(timeScale);
    CameraShakeRequested::Invoke(CameraShakeRequested(0.25f));
    CameraShakeRequested::Invoke(CameraShakeRequested(0.5f));
    EXPECT_FLOAT_EQ(shake->CurrentIntensity(), 0.75f);
    const float after[] = {0.5f, 0.25f, 0};  // 2 per second over 0.125 s frames
    // The bound for each frame is the intensity before that tick: the first offset may reach 0.75,
    // the next 0.5, then 0.25.
    float radius = 0.75f;
    for (float expected : after) {
      loop.Tick(0.125);
      EXPECT_FLOAT_EQ(shake->CurrentIntensity(), expected) << timeScale;
      Vec3 offset = Offset();
      EXPECT_LE(offset.Length(), radius + 1e-5f);
      EXPECT_EQ(offset.z, 0) << "the jolt stays in the x-y plane";
      radius = expected;
    }
    // The third tick may still show a jolt of up to 0.25, so one more is needed before the rig is
    // compared with rest.
    loop.Tick(0.125);
    EXPECT_EQ(rig.GetTransform().Position(), rest) << "exactly at rest after 0.375 s";
  }
}

TEST_F(CameraShakeTest, ShakeMovesTheRigRandomlyAndAtRestItStaysPut) {
  CameraShakeRequested::Invoke(CameraShakeRequested(0.5f));
  loop.Tick(1.0 / 60);
  Vec3 first = Offset();
  loop.Tick(1.0 / 60);
  EXPECT_GT(first.Length(), 0);
  EXPECT_NE(Offset(), first);
  // An intensity of 0.5 falling by 2 per second lasts 0.25 s, or 15 frames; with the two above, 22
  // have passed.
  for (int i = 0; i < 20; ++i) loop.Tick(1.0 / 60);
  for (int i = 0; i < 3; ++i) {
    loop.Tick(1.0 / 60);
    EXPECT_EQ(rig.GetTransform().Position(), rest);
  }
}

TEST_F(CameraShakeTest, ADestroyedShakeNoLongerListens) {
  scene.DestroyImmediate(*shake);
  CameraShakeRequested::Invoke(CameraShakeRequested(0.5f));
  loop.Tick(1.0 / 60);
  EXPECT_EQ(rig.GetTransform().Position(), rest);
}
