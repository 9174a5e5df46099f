#pragma once
// Clips described as data and synthesized at start, the way classic sound
// generators build presets: each clip is a few layers, each layer one
// oscillator (sine with partials, triangle, band-limited square or saw, or
// noise) with an attack/hold/decay/release envelope, a pitch that glides
// towards a target, vibrato, and a moving state-variable filter. A music
// score names instruments (layers whose pitch is relative to the note) and
// tracks of notes, and renders to one seamless loop.
//
// Rendering is deterministic: the same description gives the same samples on
// every run and device. Every clip is normalised to its peak, below full
// scale, so the mixer keeps headroom.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine::sound {

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };
enum class FilterKind : uint8_t { None, LowPass, BandPass, HighPass };

struct Envelope {
  double attack = 0.005;  // s, a raised-cosine rise from silence
  double hold = 0;        // s at full level after the attack
  double decay = 0;       // half-life in s of the fall towards sustain; 0 keeps the level
  double sustain = 0;     // the level the decay falls towards, 0..1
  double release = 0.03;  // s, a raised-cosine fall to silence at the layer's end
};

struct Layer {
  Wave wave = Wave::Sine;
  double start = 0;    // s into the clip or note
  double length = -1;  // s; below 0: to the end of the clip or note
  double gain = 1;
  // Hz; in an instrument a ratio of the note's frequency unless `absolute`.
  double pitch = 440;
  bool absolute = false;
  double glideFrom = 0;             // the pitch it starts at (same units as pitch); 0: none
  double glideTime = 0.05;          // half-life in s of the glide to `pitch`
  double vibratoRate = 0;           // Hz
  double vibratoDepth = 0;          // semitones
  double vibratoDelay = 0;          // s before the vibrato fades in
  double duty = 0.5;                // of a square wave
  std::vector<double> partials{1};  // sine: amplitudes of harmonics 1, 2, 3, ...
  double detune = 0;                // cents: a second voice for width, 0 for none
  Envelope envelope;
  FilterKind filter = FilterKind::None;
  double cutoff = 2000;    // Hz at the start
  double cutoffEnd = 0;    // Hz at the end (exponential sweep); 0 keeps it
  double resonance = 0.7;  // the filter's Q
  uint64_t seed = 1;       // of the noise
};

struct Patch {
  std::string name;
  double length = 0.5;     // s
  double peak = 0.7;       // normalised peak, below 1
  bool loop = false;       // loops seamlessly (its tail is cross-faded into its head)
  double loopFade = 0.25;  // s of that cross-fade
  std::vector<Layer> layers;
};

struct Note {
  int bar = 0;
  double step = 0;    // within the bar
  double length = 1;  // steps
  int pitch = 60;     // MIDI note number
  double gain = 1;
};

struct Track {
  std::string instrument;
  double gain = 1;
  std::vector<Note> notes;
};

struct Score {
  std::string name;
  double tempo = 100;  // beats per minute
  int beatsPerBar = 4;
  int stepsPerBeat = 2;
  int bars = 8;
  double peak = 0.6;
  double humanize = 0;  // random gain variation per note, 0..1
  std::map<std::string, std::vector<Layer>> instruments;
  std::vector<Track> tracks;
};

// Read from JSON; false with the problem (naming the field) in `error`.
bool ParsePatch(const nlohmann::json& doc, Patch& out, std::string& error);
bool ParseScore(const nlohmann::json& doc, Score& out, std::string& error);

AudioClip Render(const Patch& patch);
AudioClip Render(const Score& score);

// Renders a score a few notes at a time, so that a long loop never holds up
// a frame: each Step renders notes until its deadline has passed and says
// whether the loop is complete. The result equals Render(score).
class ScoreRenderer {
 public:
  explicit ScoreRenderer(Score score);
  ~ScoreRenderer();
  ScoreRenderer(const ScoreRenderer&) = delete;
  ScoreRenderer& operator=(const ScoreRenderer&) = delete;
  bool Step(std::chrono::steady_clock::time_point deadline);
  // The finished clip; call once Step has returned true.
  AudioClip Take();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine::sound
