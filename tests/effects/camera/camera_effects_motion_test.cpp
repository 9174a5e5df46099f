/*
 * Checks how the reduced-motion setting scales camera effects. ReducedMotionChanged picks one of
 * two strength pairs on the rig, and the shake and blink on the camera below it then answer
 * requests at that strength. The tests raise the events and read the intensity and weight back
 * directly, without a tick between request and reading.
 */
#include "effects/camera/camera_effects_motion.hpp"

#include <gtest/gtest.h>

#include "core/events/feedback_events.hpp"
#include "core/events/navigation_events.hpp"
#include "effects/camera/camera_blink.hpp"
#include "effects/camera/camera_shake.hpp"
#include "engine/loop.hpp"
#include "engine/tween/tween_runner.hpp"

namespace {

// The game's arrangement: the shake and the blink on the camera, the motion
// settings on the rig above it.
class CameraEffectsMotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    // The setting outlasts the objects that listen to it, as the last test relies on, so full
    // motion is restored both before and after each test.
    ReducedMotionChanged(false).Invoke();
    loop.AddSystem(runner);
    camera.AddComponent<CameraBlink>();
    // Each pair holds the shake strength, then the blink strength: the first for full motion, the
    // second for reduced motion.
    rig.AddComponent<CameraEffectsMotion>().SetStrengths({1, 1}, {0.25f, 0.3f});
    loop.Tick(1.0 / 60);
  }
  void TearDown() override {
    ReducedMotionChanged(false).Invoke();
    engine::Time::Reset();
  }

  // The shake's intensity just after a request of 1, and the blink's weight
  // just after a request; each effect is let die out first.
  std::pair<float, float> Effects() {
    // Two seconds of frames. Shake requests add up, so a remainder from an earlier call would
    // raise the intensity read below.
    for (int i = 0; i < 120; ++i) loop.Tick(1.0 / 60);
    CameraShakeRequested(1).Invoke();
    CameraBlinkRequested().Invoke();
    return {shake.CurrentIntensity(), volume.Weight()};
  }

  engine::Scene scene;
  engine::Loop loop{scene};
  engine::TweenRunner runner;
  engine::GameObject& rig = scene.CreateObject("CameraRig");
  // A child of the rig, because the settings component has to reach effects that sit below its own
  // object.
  engine::GameObject& camera = scene.CreateObject("Main Camera", &rig);
  CameraShake& shake = camera.AddComponent<CameraShake>();
  engine::PostProcessVolume& volume =
      camera.AddComponent<engine::PostProcessVolume>(engine::PostProcessEffect::WhiteFlash);
};

}  // namespace

TEST_F(CameraEffectsMotionTest, ReducedMotionTonesTheShakeAndBlinkDownAndFullMotionRestoresThem) {
  EXPECT_EQ(Effects(), std::make_pair(1.0f, 1.0f));
  ReducedMotionChanged(true).Invoke();
  EXPECT_EQ(Effects(), std::make_pair(0.25f, 0.3f));
  ReducedMotionChanged(false).Invoke();
  EXPECT_EQ(Effects(), std::make_pair(1.0f, 1.0f));
}

TEST_F(CameraEffectsMotionTest, AnObjectWokenWhileMotionIsReducedStartsToned) {
  ReducedMotionChanged(true).Invoke();
  // This rig is made after the event was raised, so it can't have heard it and must take the
  // current setting when it is set up.
  engine::GameObject& other = scene.CreateObject("OtherRig");
  CameraShake& late = scene.CreateObject("OtherCamera", &other).AddComponent<CameraShake>();
  other.AddComponent<CameraEffectsMotion>().SetStrengths({1, 1}, {0, 0});
  CameraShakeRequested(1).Invoke();
  EXPECT_EQ(late.CurrentIntensity(), 0) << "0 keeps the camera still";
}
