#include <cmath>
#include <map>
#include <tuple>

#include "engine/audio/synth.hpp"
#include "engine/audio/synthesized_clips.hpp"

namespace engine::clips {
using namespace synth;

namespace {
// 126 beats per minute puts an eighth note on exactly 5250 samples, so every
// note starts on a whole sample and the loop is a whole number of them.
constexpr size_t kEighth = 5250;
constexpr int kBars = 8;
constexpr size_t kBar = 8 * kEighth;
constexpr double kEighthSeconds = static_cast<double>(kEighth) / kSampleRate;

struct Note {
  int at;      // eighth within the bar
  int length;  // in eighths
  int pitch;   // MIDI note
};

// | C | G | Am | F | C | Am | F | G | and back to C.
constexpr int kRoots[kBars] = {36, 43, 45, 41, 36, 45, 41, 43};
constexpr int kChords[kBars][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69},
                                   {60, 64, 67}, {60, 64, 69}, {60, 65, 69}, {59, 62, 67}};
const std::vector<Note> kMelody[kBars] = {
    {{0, 2, 76}, {2, 2, 79}, {4, 3, 84}, {7, 1, 83}},
    {{0, 2, 86}, {2, 2, 83}, {4, 4, 79}},
    {{0, 2, 81}, {2, 2, 84}, {4, 2, 88}, {6, 1, 86}, {7, 1, 84}},
    {{0, 3, 81}, {3, 1, 79}, {4, 2, 77}, {6, 2, 81}},
    {{0, 2, 79}, {2, 1, 76}, {3, 1, 79}, {4, 2, 84}, {6, 2, 88}},
    {{0, 2, 88}, {2, 1, 86}, {3, 1, 84}, {4, 4, 81}},
    {{0, 2, 77}, {2, 2, 81}, {4, 2, 84}, {6, 2, 81}},
    {{0, 2, 83}, {2, 2, 86}, {4, 3, 79}, {7, 1, 74}},
};
// Bass line per bar in eighths: root, root, fifth, root, octave, fifth.
constexpr Note kBassPattern[] = {{0, 1, 0}, {2, 1, 0}, {3, 1, 7}, {4, 1, 0}, {6, 1, 12}, {7, 1, 7}};

// A plucked tone of `seconds` with a short release at its end.
Buffer Pluck(double hz, double seconds, double halfLife, double brightness) {
  Buffer out(SamplesFor(seconds));
  Sine first(hz), second(2 * hz), third(3 * hz);
  DecayRamp decay(halfLife);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(i);
    double tone = first.Next() + brightness * second.Next() + 0.5 * brightness * brightness * third.Next();
    out[i] = static_cast<float>(tone * decay.Next() * FadeIn(t, 0.004) * FadeOut(t, seconds, 0.03));
  }
  return out;
}

// A pitch-dropping sine with a short beater click, so the beat still reads
// on small speakers that do not reproduce the body.
Buffer Kick() {
  Buffer out(SamplesFor(0.22));
  Phase phase;
  Noise noise(0x4B00);
  StateVariableFilter band;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(i);
    double hz = 48 + 130 * Decay(t, 0.015);
    double body = std::sin(phase.Step(hz)) * Decay(t, 0.05);
    double click = band.Process(noise.Next(), 1500, 1.0).band * Decay(t, 0.004);
    out[i] = static_cast<float>((body + 0.5 * click) * FadeIn(t, 0.001) * FadeOut(t, 0.22, 0.05));
  }
  return out;
}

Buffer Snare(uint64_t seed) {
  Buffer out(SamplesFor(0.18));
  Noise noise(seed);
  StateVariableFilter band;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(i);
    double body = std::sin(2 * kPi * 185 * t) * Decay(t, 0.025);
    double rattle = band.Process(noise.Next(), 2200, 0.9).band * Decay(t, 0.04);
    out[i] = static_cast<float>((0.5 * body + rattle) * FadeIn(t, 0.001) * FadeOut(t, 0.18, 0.05));
  }
  return out;
}

Buffer HiHat(uint64_t seed) {
  Buffer out(SamplesFor(0.05));
  Noise noise(seed);
  StateVariableFilter high;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(i);
    out[i] = high.Process(noise.Next(), 6500, 0.8).high * FadeIn(t, 0.0005) * Decay(t, 0.012) *
             FadeOut(t, 0.05, 0.015);
  }
  return out;
}

void AddDrums(Buffer& mix, int bar) {
  static const Buffer kick = Kick();
  size_t start = static_cast<size_t>(bar) * kBar;
  for (int beat : {0, 4}) MixWrapped(mix, kick, start + beat * kEighth, 0.9f);
  if (bar % 4 == 3) MixWrapped(mix, kick, start + 7 * kEighth, 0.6f);  // push into the next phrase
  for (int beat : {2, 6}) MixWrapped(mix, Snare(0x5500 + bar * 8 + beat), start + beat * kEighth, 0.45f);
  for (int e = 0; e < 8; ++e) {
    float accent = e % 2 == 1 ? 0.22f : 0.1f;
    MixWrapped(mix, HiHat(0x4800 + bar * 8 + e), start + e * kEighth, accent);
  }
}

// Renders each distinct note once; the loop repeats most of them.
class Notes {
 public:
  const Buffer& Pluck(int pitch, double eighths, double halfLife, double brightness) {
    auto key = std::make_tuple(pitch, eighths, halfLife, brightness);
    auto it = cache_.find(key);
    if (it == cache_.end())
      it = cache_.emplace(key, clips::Pluck(NoteHz(pitch), eighths * kEighthSeconds, halfLife, brightness)).first;
    return it->second;
  }

 private:
  std::map<std::tuple<int, double, double, double>, Buffer> cache_;
};

void AddHarmony(Buffer& mix, int bar, Notes& notes) {
  size_t start = static_cast<size_t>(bar) * kBar;
  for (const Note& b : kBassPattern)
    MixWrapped(mix, notes.Pluck(kRoots[bar] + b.pitch, 0.85, 0.2, 0.6), start + b.at * kEighth, 0.55f);
  // Off-beat chord stabs.
  for (int e : {1, 3, 5, 7})
    for (int pitch : kChords[bar]) MixWrapped(mix, notes.Pluck(pitch, 0.5, 0.06, 0.3), start + e * kEighth, 0.09f);
  for (const Note& m : kMelody[bar])
    MixWrapped(mix, notes.Pluck(m.pitch, m.length - 0.1, 0.3, 0.3), start + m.at * kEighth, 0.42f);
}
}  // namespace

AudioClip MusicLoop() {
  Buffer mix(kBars * kBar);
  Notes notes;
  for (int bar = 0; bar < kBars; ++bar) {
    AddDrums(mix, bar);
    AddHarmony(mix, bar, notes);
  }
  return ToClip("MusicLoop", std::move(mix), kMusicPeak);
}

}  // namespace engine::clips
