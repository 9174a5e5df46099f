/*
 * Checks JSON sound descriptions from parsing through to rendered samples. Patches and scores
 * written in the tests are parsed, rendered to clips, and the clips measured for length, peak,
 * offset and the step between neighbouring samples, since a click shows up as an unusually large
 * step. The last test feeds in faulty descriptions and looks for the offending field in the error
 * text.
 */
#include "engine/audio/sound_design.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/synth.hpp"

namespace engine::sound {
namespace {
using nlohmann::json;

// Takes magnitudes, so a negative swing counts as much as a positive one; an empty clip gives 0.
float Peak(const AudioClip& c) {
  float peak = 0;
  for (size_t i = 0; i < c.SampleCount(); ++i) peak = std::max(peak, std::fabs(c.SampleAt(i)));
  return peak;
}
// The signed average, which is the clip's constant offset. The clip must have samples, as an empty
// one would give 0 / 0.
double Mean(const AudioClip& c) {
  double sum = 0;
  for (size_t i = 0; i < c.SampleCount(); ++i) sum += c.SampleAt(i);
  return sum / static_cast<double>(c.SampleCount());
}
// Largest step between neighbouring samples in [from, to).
float LargestStep(const AudioClip& c, size_t from, size_t to) {
  float largest = 0;
  // Starting at from + 1 keeps both samples of a pair inside the range: [0, 4) compares three
  // pairs. Fewer than two samples give 0.
  for (size_t i = from + 1; i < to; ++i) largest = std::max(largest, std::fabs(c.SampleAt(i) - c.SampleAt(i - 1)));
  return largest;
}

// Uses EXPECT because ASSERT returns without a value and so can't be used in a function that
// returns a Patch. After a failed parse the test is marked failed but carries on with whatever p
// holds.
Patch MustParse(const char* text) {
  Patch p;
  std::string error;
  EXPECT_TRUE(ParsePatch(json::parse(text), p, error)) << error;
  return p;
}

TEST(SoundDesign, EveryWaveRendersItsLengthAtItsPeakWithoutOffsetOrClick) {
  // The waves share one patch, so each is also rendered with the filter sweep, glide, vibrato and
  // envelope in play.
  for (const char* wave : {"sine", "triangle", "square", "saw", "noise"}) {
    const std::string text = std::string(R"({"name": "T", "length": 0.4, "peak": 0.7, "layers": [{"wave": ")") + wave +
                             R"(", "pitch": 330, "duty": 0.3, "filter": "lowpass", "cutoff": 3000, "cutoffEnd": 600,
                                "glideFrom": 660, "vibratoRate": 6, "vibratoDepth": 0.3,
                                "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.2, "release": 0.1}}]})";
    const AudioClip clip = Render(MustParse(text.c_str()));
    EXPECT_EQ(clip.SampleCount(), synth::SamplesFor(0.4)) << wave;
    EXPECT_NEAR(Peak(clip), 0.7f, 2e-3f) << wave << ": normalised below full scale";
    EXPECT_LT(std::fabs(Mean(clip)), 0.01) << wave << ": no offset";
    EXPECT_LT(std::fabs(clip.SampleAt(0)), 0.01f) << wave << ": rises from silence";
    EXPECT_LT(std::fabs(clip.SampleAt(clip.SampleCount() - 1)), 0.01f) << wave << ": falls back to it";
    // Compares sample for sample, so even the noise wave has to come out identical on a second
    // render.
    EXPECT_EQ(Render(MustParse(text.c_str())).Samples(), clip.Samples()) << wave << ": the same on every call";
  }
}

TEST(SoundDesign, ALoopJoinsWithoutAClick) {
  const AudioClip clip = Render(MustParse(
      R"({"length": 1, "loop": true, "layers": [{"wave": "noise", "filter": "lowpass", "cutoff": 400},
                                                {"wave": "sine", "pitch": 55, "gain": 0.5}]})"));
  const size_t n = clip.SampleCount();
  ASSERT_EQ(n, synth::SamplesFor(1));
  // When the clip repeats, its last sample is followed by its first, so this is the step heard at
  // the join.
  const float seam = std::fabs(clip.SampleAt(0) - clip.SampleAt(n - 1));
  const size_t window = synth::SamplesFor(0.005);
  // Noise has sizeable steps of its own, so the limit is taken from the 5 ms at either end. If the
  // largest step there is 0.02, a seam up to 1.5 * 0.02 + 0.002 = 0.032 passes; the small constant
  // leaves room when the signal is nearly flat.
  EXPECT_LE(seam, 1.5f * std::max(LargestStep(clip, 0, window), LargestStep(clip, n - window, n)) + 0.002f);
}

TEST(SoundDesign, LayersStartLateAndTheScoreLoopsItsBars) {
  // The only layer starts at 0.25 s; checking up to 0.24 s stays clear of its first samples.
  const AudioClip late = Render(MustParse(R"({"length": 0.5, "layers": [{"start": 0.25, "pitch": 440}]})"));
  EXPECT_EQ(LargestStep(late, 0, synth::SamplesFor(0.24)), 0) << "silent before the layer starts";

  // A written note gives bar, step, length in steps and pitch, the pitch as a name or a MIDI
  // number. A pattern repeats over the bars instead, pitched from each bar's roots or from one
  // pitch for the whole track.
  Score score;
  std::string error;
  ASSERT_TRUE(ParseScore(json::parse(R"({
    "tempo": 120, "bars": 2, "beatsPerBar": 4, "stepsPerBeat": 2,
    "instruments": {"pluck": [{"pitch": 1, "envelope": {"decay": 0.1}}],
                    "kick": [{"pitch": 50, "absolute": true, "length": 0.2}]},
    "tracks": [{"instrument": "pluck", "notes": [[0, 0, 2, "C5"], [1, 7, 2, 67]]},
               {"instrument": "pluck", "pattern": [[0, 1, 0], [4, 1, 7]], "roots": [["C4", "E4"], null]},
               {"instrument": "kick", "pattern": [[0, 1, 0]], "pitch": 36}]})"),
                         score, error))
      << error;
  ASSERT_EQ(score.tracks.size(), 3u);
  EXPECT_EQ(score.tracks[0].notes[0].pitch, 72) << "C5 is MIDI 72";
  EXPECT_EQ(score.tracks[1].notes.size(), 4u) << "two pattern steps on the two pitches of bar 0, a rest in bar 1";
  // With a single pitch and no roots there are no rests: one pattern step in each of two bars.
  EXPECT_EQ(score.tracks[2].notes.size(), 2u);
  // A step lasts 0.25 s here. The last written note starts at step 8 + 7 = 15, or 3.75 s, and its
  // two steps carry it to 4.25 s, a quarter second beyond the loop's end.
  const AudioClip loop = Render(score);
  EXPECT_EQ(loop.SampleCount(), synth::SamplesFor(4.0)) << "two bars of four beats at 120 per minute";
  // The last note (bar 1, step 7, two steps long) runs past the end and
  // wraps to the start: the loop begins where its tail left off.
  EXPECT_GT(std::fabs(loop.SampleAt(5)), 0.0f);
}

// Bad data names its field and is refused whole.
TEST(SoundDesign, BadDescriptionsNameTheirFault) {
  struct Case {
    const char* json;
    // Text the error must contain, with the full path for nested fields so that the right layer or
    // track is named. The rest of the wording is free to change.
    const char* mentions;
  };
  const Case patches[] = {
      {R"({"length": 0.5})", "layers"},
      {R"({"length": -1, "layers": [{}]})", "length"},
      {R"({"layers": [{"wave": "organ"}]})", "layers[0].wave"},
      {R"({"layers": [{"pitch": "high"}]})", "layers[0].pitch"},
      {R"({"layers": [{}, {"envelope": {"attack": -2}}]})", "layers[1].envelope.attack"},
      {R"({"peak": 1.5, "layers": [{}]})", "peak"},
      {R"({"layers": [{"partials": []}]})", "partials"},
      {R"([1, 2])", "not an object"},
  };
  // The faults lie in the content, not the JSON syntax: malformed text would throw in json::parse
  // before ParsePatch ran.
  for (const Case& c : patches) {
    Patch p;
    std::string error;
    EXPECT_FALSE(ParsePatch(json::parse(c.json), p, error)) << c.json;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
  }
  // Several of these are faults between fields: an undefined instrument, a note in bar 5 of a
  // two-bar score, one root entry for two bars.
  const Case scores[] = {
      {R"({"tracks": []})", "instruments"},
      {R"({"instruments": {"a": [{}]}, "tracks": [{"instrument": "b"}]})", "tracks[0].instrument"},
      {R"({"bars": 2, "instruments": {"a": [{}]}, "tracks": [{"instrument": "a", "notes": [[5, 0, 1, 60]]}]})",
       "outside the score"},
      {R"({"instruments": {"a": [{}]}, "tracks": [{"instrument": "a", "notes": [[0, 0, 1, "H4"]]}]})", "notes"},
      {R"({"bars": 2, "instruments": {"a": [{}]}, "tracks": [{"instrument": "a", "pattern": [[0, 1, 0]], "roots": [60]}]})",
       "roots"},
  };
  for (const Case& c : scores) {
    Score s;
    std::string error;
    EXPECT_FALSE(ParseScore(json::parse(c.json), s, error)) << c.json;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
  }
}

}  // namespace
}  // namespace engine::sound
