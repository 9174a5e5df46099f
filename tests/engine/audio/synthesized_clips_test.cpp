/*
 * Holds the built-in clips to common standards of length, loudness, repeatability and smooth
 * edges, then tries two synth helpers on small buffers. A table pairs each clip's render function
 * with its expected figures, and the parameterised tests run once per row, so a clip added to the
 * table is checked without further code. Loops and one-shots are treated differently only in the
 * edge test.
 */
#include "engine/audio/synthesized_clips.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/synth.hpp"

namespace engine::clips {
namespace {

struct ClipCase {
  const char* name;
  AudioClip (*make)();
  // Picks the edge rule: a loop is judged at its seam, a one-shot by starting and ending near
  // silence.
  bool loops;
  double seconds;
  float peak;
};

// 8 bars of 4 beats at 126 beats per minute.
constexpr double kMusicSeconds = 8 * 4 * 60.0 / 126.0;

// The music row's length is 32 beats of about 0.476 s, roughly 15.24 s.
const ClipCase kClips[] = {
    {"EngineHum", &EngineHum, true, 1.0, kHumPeak},  {"Swoosh", &Swoosh, false, 0.45, kEffectPeak},
    {"Crash", &Crash, false, 1.0, kEffectPeak},      {"Chime", &Chime, false, 0.9, kEffectPeak},
    {"Coin", &Coin, false, 0.4, kEffectPeak},        {"Click", &Click, false, 0.05, kEffectPeak},
    {"MusicLoop", &MusicLoop, true, kMusicSeconds, kMusicPeak},
};

class SynthesizedClip : public ::testing::TestWithParam<ClipCase> {
 protected:
  static float At(const AudioClip& clip, size_t i) { return clip.SampleAt(i); }
  // Largest step between neighbouring samples in [from, to).
  static float LargestStep(const AudioClip& clip, size_t from, size_t to) {
    float largest = 0;
    for (size_t i = from + 1; i < to; ++i) largest = std::max(largest, std::fabs(At(clip, i) - At(clip, i - 1)));
    return largest;
  }
};

TEST_P(SynthesizedClip, HasItsLengthAndLoudnessBelowFullScale) {
  const ClipCase& c = GetParam();
  AudioClip clip = c.make();
  EXPECT_EQ(clip.Name(), c.name);
  EXPECT_EQ(clip.SampleRate(), synth::kSampleRate);
  // One sample of slack, because a length such as the music's need not be a whole number of
  // samples.
  EXPECT_NEAR(clip.LengthSeconds(), c.seconds, 1.0 / synth::kSampleRate);

  double sumSquares = 0, sum = 0;
  float peak = 0;
  for (size_t i = 0; i < clip.SampleCount(); ++i) {
    float s = At(clip, i);
    peak = std::max(peak, std::fabs(s));
    sumSquares += s * s;
    sum += s;
  }
  double n = static_cast<double>(clip.SampleCount());
  EXPECT_NEAR(peak, c.peak, 1e-3) << "normalised to its peak, well below clipping";
  // A root mean square: a single 0.7 spike among 10000 silent samples would pass the peak check
  // yet give only 0.007 here.
  EXPECT_GT(std::sqrt(sumSquares / n), 0.05) << "audibly loud, not a lone spike";
  EXPECT_LT(std::fabs(sum / n), 0.01) << "no offset that would click on start and stop";
}

TEST_P(SynthesizedClip, IsTheSameOnEveryCall) {
  const ClipCase& c = GetParam();
  EXPECT_EQ(c.make().Samples(), c.make().Samples());
}

TEST_P(SynthesizedClip, JoinsWithoutAClick) {
  const ClipCase& c = GetParam();
  AudioClip clip = c.make();
  size_t n = clip.SampleCount();
  // Must stop the test on failure, since n - 1 would wrap round for an empty clip.
  ASSERT_GT(n, 100u);
  if (!c.loops) {
    // A one-shot rises from silence and falls back to it.
    EXPECT_LT(std::fabs(At(clip, 0)), 0.01f);
    EXPECT_LT(std::fabs(At(clip, n - 1)), 0.01f);
    EXPECT_LT(LargestStep(clip, 0, 4), 0.05f) << "the start is a ramp, not a step";
    return;
  }
  // A loop's seam, last sample to first, is a step like its neighbours'.
  size_t window = synth::SamplesFor(0.005);
  float seam = std::fabs(At(clip, 0) - At(clip, n - 1));
  float neighbours = std::max(LargestStep(clip, 0, window), LargestStep(clip, n - window, n));
  EXPECT_LE(seam, 1.5f * neighbours + 0.002f) << "seam " << seam << " against " << neighbours;
}

// Clip names become test name suffixes, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Clips, SynthesizedClip, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipCase>& p) { return p.param.name; });

TEST(Synth, CrossfadeLoopJoinsTheTailOntoTheHead) {
  synth::Buffer ramp(150);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 150.0f;
  // The 50 samples past the loop's 100 are blended into its first 50. The loop then goes from 0.66
  // at its end to about ramp[100], 0.667, at its start.
  synth::Buffer loop = synth::CrossfadeLoop(ramp, 100);
  ASSERT_EQ(loop.size(), 100u);
  EXPECT_NEAR(loop[0], ramp[100], 0.02f) << "the loop continues from its last sample";
  for (size_t i = 50; i < 100; ++i) EXPECT_EQ(loop[i], ramp[i]) << "past the fade the head is as rendered";
}

TEST(Synth, MixWrappedCarriesTailsToTheStart) {
  synth::Buffer mix(10, 0.0f);
  // Written from index 8, the four samples land on 8, 9, 0 and 1, each scaled to 0.5.
  synth::MixWrapped(mix, synth::Buffer(4, 1.0f), 8, 0.5f);
  const synth::Buffer expected = {0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f};
  EXPECT_EQ(mix, expected);
}

}  // namespace
}  // namespace engine::clips
