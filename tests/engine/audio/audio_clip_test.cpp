/*
 * Checks a clip's length in seconds and the conversion of float samples to 16-bit ones.
 */
#include "engine/audio/audio_clip.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AudioClip, LengthIsSampleCountOverSampleRate) {
  struct Case {
    int rate;
    size_t samples;
    double seconds;
  };
  // Length is samples over rate, as in 11025 / 44100 = 0.25 s; a clip without samples has length
  // 0.
  const Case cases[] = {{22050, 22050, 1.0}, {44100, 11025, 0.25}, {48000, 0, 0.0}, {8000, 1, 0.000125}};
  for (const Case& c : cases) {
    AudioClip clip("Clip", c.rate, std::vector<int16_t>(c.samples));
    EXPECT_DOUBLE_EQ(clip.LengthSeconds(), c.seconds) << c.rate << " Hz, " << c.samples << " samples";
    EXPECT_FLOAT_EQ(clip.Length(), static_cast<float>(c.seconds));
    EXPECT_EQ(clip.Empty(), c.samples == 0);
  }
  EXPECT_EQ(AudioClip().Length(), 0.0f);
}

TEST(AudioClip, FloatSamplesAreClampedToFullScaleAndNaNIsSilence) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AudioClip clip = AudioClip::FromFloat("F", 1000, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -7.0f, nan});
  // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768; 0.5 gives 16383.5,
  // rounded to 16384.
  const std::vector<int16_t> expected = {0, 16384, -16384, 32767, -32767, 32767, -32767, 0};
  EXPECT_EQ(clip.Samples(), expected);
  EXPECT_EQ(clip.Name(), "F");
  EXPECT_EQ(clip.SampleRate(), 1000);
  EXPECT_FLOAT_EQ(clip.SampleAt(3), 1.0f);
}

}  // namespace
}  // namespace engine
