/*
 * Checks that a volume's weight is clamped to 0..1, so 1.3 becomes 1 and -0.2 becomes 0, and that
 * disabling it zeroes only the effective weight.
 */
#include "engine/camera/post_process_volume.hpp"

#include <gtest/gtest.h>

#include "engine/scene.hpp"

using namespace engine;

TEST(PostProcessVolume, WeightIsClampedAndADisabledVolumeDrawsNothing) {
  Scene scene;
  auto& volume = scene.CreateObject("Flash").AddComponent<PostProcessVolume>(PostProcessEffect::CrashVignette);
  EXPECT_EQ(volume.Effect(), PostProcessEffect::CrashVignette);
  const struct { float set, expected; } cases[] = {{0.4f, 0.4f}, {1.3f, 1}, {-0.2f, 0}, {0, 0}, {1, 1}};
  for (auto c : cases) {
    volume.SetWeight(c.set);
    EXPECT_FLOAT_EQ(volume.Weight(), c.expected) << c.set;
  }
  // The last case left the weight at 1, so the 0 below comes from disabling.
  EXPECT_FLOAT_EQ(volume.EffectiveWeight(), 1);
  volume.SetEnabled(false);
  EXPECT_FLOAT_EQ(volume.EffectiveWeight(), 0);
  EXPECT_FLOAT_EQ(volume.Weight(), 1);
}
