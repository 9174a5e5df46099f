/*
 * Raises blink requests and reads the weight of a white-flash volume on the same object back after
 * each loop step. A request is expected to act at once, before a tick, while the fade runs in the
 * tween runner that the loop drives as a system. The runner's live count then tells whether a fade
 * is still going. The clock is global, so the fixture resets it before and after each of its
 * tests.
 */
#include "effects/camera/camera_blink.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/events/feedback_events.hpp"
#include "engine/loop.hpp"
#include "engine/tween/tween_runner.hpp"

using engine::PostProcessVolume;

namespace {
// A power of two, so four steps add up to exactly 0.25 s with no rounding and the last step lands
// on the end of the fade.
constexpr double kStep = 0.0625;  // four steps make one blink

class CameraBlinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    loop.AddSystem(runner);
    // A visible weight set before the blink is added, so that a weight of 0 later can only come
    // from the component.
    volume.SetWeight(0.6f);
    camera.AddComponent<CameraBlink>();
    loop.Tick(kStep);
  }
  void TearDown() override { engine::Time::Reset(); }

  // Weights after each of n steps.
  std::vector<float> Steps(int n) {
    std::vector<float> weights;
    for (int i = 0; i < n; ++i) {
      loop.Tick(kStep);
      weights.push_back(volume.Weight());
    }
    return weights;
  }

  engine::Scene scene;
  engine::Loop loop{scene};
  engine::TweenRunner runner;
  engine::GameObject& camera = scene.CreateObject("Main Camera");
  PostProcessVolume& volume = camera.AddComponent<PostProcessVolume>(engine::PostProcessEffect::WhiteFlash);
};
}  // namespace

TEST_F(CameraBlinkTest, FlashesToFullWeightAndFadesToZeroInAQuarterSecond) {
  EXPECT_EQ(volume.Weight(), 0) << "hidden from creation";
  CameraBlinkRequested::Invoke(CameraBlinkRequested());
  EXPECT_EQ(volume.Weight(), 1);
  std::vector<float> weights = Steps(4);
  EXPECT_GT(weights[0], weights[1]);
  EXPECT_GT(weights[1], weights[2]);
  EXPECT_GT(weights[2], 0);
  EXPECT_EQ(weights[3], 0);
  EXPECT_EQ(runner.LiveCount(), 0u);
}

TEST_F(CameraBlinkTest, ABlinkDuringTheFadeFlashesAgainAndFadesAfresh) {
  CameraBlinkRequested::Invoke(CameraBlinkRequested());
  Steps(2);
  ASSERT_LT(volume.Weight(), 1);
  CameraBlinkRequested::Invoke(CameraBlinkRequested());
  EXPECT_EQ(volume.Weight(), 1);
  // The first fade had two steps left, so it would have reached 0 at weights[1]; a weight above 0
  // at weights[2] shows that the second request replaced it.
  std::vector<float> weights = Steps(4);
  EXPECT_GT(weights[2], 0) << "the first fade no longer runs";
  EXPECT_EQ(weights[3], 0);
}

TEST_F(CameraBlinkTest, FadesOnRealTimeWhileTheGameClockStands) {
  // With a time scale of 0, a fade on game time would stay at full weight through all four steps.
  engine::Time::SetTimeScale(0);
  CameraBlinkRequested::Invoke(CameraBlinkRequested());
  EXPECT_EQ(Steps(4).back(), 0);
}

TEST_F(CameraBlinkTest, DestroyedMidFadeItNeitherListensNorWrites) {
  CameraBlinkRequested::Invoke(CameraBlinkRequested());
  Steps(1);
  // The volume goes with the camera, so both references dangle from here on and only the runner
  // can be checked. The four ticks cover the three steps the fade had left.
  scene.DestroyImmediate(camera);
  for (int i = 0; i < 4; ++i) loop.Tick(kStep);
  CameraBlinkRequested::Invoke(CameraBlinkRequested());
  loop.Tick(kStep);
  EXPECT_EQ(runner.LiveCount(), 0u);
}

TEST(CameraBlink, WithoutAVolumeBlinksDoNothing) {
  engine::Scene scene;
  engine::Loop loop{scene};
  engine::TweenRunner runner;
  loop.AddSystem(runner);
  scene.CreateObject("Main Camera").AddComponent<CameraBlink>();
  CameraBlinkRequested::Invoke(CameraBlinkRequested());
  loop.Tick(kStep);
  EXPECT_EQ(runner.LiveCount(), 0u);
}
