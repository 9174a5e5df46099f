#pragma once
// Building blocks for the synthesized clips: envelopes that start and end at
// exactly zero (no clicks), deterministic noise, oscillators, a filter, and
// the final step that normalises a float buffer into a clip. Everything is
// deterministic: the same call gives the same samples on every run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/random.hpp"

namespace engine::synth {

inline constexpr int kSampleRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

size_t SamplesFor(double seconds);
inline double TimeOf(size_t index) { return static_cast<double>(index) / kSampleRate; }

// Raised-cosine rise from exactly 0 at t = 0 to 1 at t = seconds.
float FadeIn(double t, double seconds);
// 1 until end - seconds, then a raised-cosine fall to exactly 0 at end.
float FadeOut(double t, double end, double seconds);
// Exponential decay that halves every halfLife seconds.
float Decay(double t, double halfLife);
// MIDI note number to Hz (69 = A4 = 440 Hz).
double NoteHz(int midiNote);

// White noise in [-1, 1]; the seed picks the sequence.
class Noise {
 public:
  explicit Noise(uint64_t seed) : rng_(seed) {}
  float Next() { return rng_.Value01() * 2.0f - 1.0f; }

 private:
  Rng rng_;
};

// A phase that follows a changing frequency without jumps.
class Phase {
 public:
  // Advances by one sample at hz and returns the phase before the step, in
  // radians (so the first sample of a sine starts at 0).
  double Step(double hz);

 private:
  double phase_ = 0;
};

// A sine of fixed frequency by the two-term recurrence, one multiply per
// sample instead of a sine call; double precision keeps it exact to well
// below 16-bit resolution over any clip made here.
class Sine {
 public:
  explicit Sine(double hz, double phase = 0);
  // The value at the current sample; then steps to the next one.
  double Next() {
    double now = s0_;
    double next = k_ * s0_ - s1_;
    s1_ = s0_;
    s0_ = next;
    return now;
  }

 private:
  double k_, s0_, s1_;
};

// Exponential decay by one multiply per sample, halving every halfLife s.
class DecayRamp {
 public:
  explicit DecayRamp(double halfLife);
  double Next() {
    double now = level_;
    level_ *= factor_;
    return now;
  }

 private:
  double factor_;
  double level_ = 1;
};

// Sum of the first harmonics of hz with amplitudes 1/n^rolloff, cut below
// the Nyquist frequency; 1 harmonic is a sine.
float Harmonics(double phase, double hz, int count, double rolloff);

// Zero-delay-feedback state-variable filter: stable for any cutoff below
// the Nyquist frequency, also while the cutoff moves.
class StateVariableFilter {
 public:
  struct Out {
    float low, band, high;
  };
  Out Process(float in, double cutoffHz, double q);

 private:
  double ic1_ = 0, ic2_ = 0;
  double cutoff_ = -1, q_ = -1;  // the coefficients below are for these
  double k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
};

// Adds source into mix from sample `at` on; what runs past the end of mix
// continues at its start, which keeps a loop seamless.
void MixWrapped(Buffer& mix, const Buffer& source, size_t at, float gain);
// Makes the first `loopSamples` of a longer buffer loop seamlessly: the part
// beyond the loop is cross-faded (equal power) into its beginning.
Buffer CrossfadeLoop(const Buffer& rendered, size_t loopSamples);
// Scales the buffer so that its largest magnitude is `peak` (< 1).
void Normalize(Buffer& samples, float peak);
// Normalises and converts to a clip at kSampleRate.
AudioClip ToClip(std::string name, Buffer samples, float peak);

}  // namespace engine::synth
