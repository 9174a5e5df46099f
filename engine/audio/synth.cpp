/*
 * Supplies the arithmetic under the clip renderers: time and pitch conversion, fades, oscillators,
 * a filter and the last steps on a buffer. The phase and filter objects carry state between
 * samples, so each signal needs its own. ToClip comes last, since it scales the whole buffer to
 * its peak.
 */
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::synth {

size_t SamplesFor(double seconds) {
  return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kSampleRate));
}

float FadeIn(double t, double seconds) {
  // These two returns also cover a fade of 0 seconds, so the division below never sees it.
  if (t <= 0) return 0;
  if (t >= seconds) return 1;
  return static_cast<float>(0.5 - 0.5 * std::cos(kPi * t / seconds));
}

float FadeOut(double t, double end, double seconds) {
  if (t >= end) return 0;
  double start = end - seconds;
  if (t <= start) return 1;
  return static_cast<float>(0.5 + 0.5 * std::cos(kPi * (t - start) / seconds));
}

float Decay(double t, double halfLife) { return static_cast<float>(std::exp2(-t / halfLife)); }

double NoteHz(int midiNote) { return 440.0 * std::exp2((midiNote - 69) / 12.0); }

double Phase::Step(double hz) {
  double now = phase_;
  phase_ += 2 * kPi * hz / kSampleRate;
  if (phase_ > 2 * kPi) phase_ -= 2 * kPi;
  return now;
}

Sine::Sine(double hz, double phase) {
  double w = 2 * kPi * hz / kSampleRate;
  // k_ is the factor in sin(a + w) = 2 cos(w) sin(a) - sin(a - w); s0_ and s1_ hold the sine at
  // the start phase and one sample before it.
  k_ = 2 * std::cos(w);
  s0_ = std::sin(phase);
  s1_ = std::sin(phase - w);
}

DecayRamp::DecayRamp(double halfLife) : factor_(std::exp2(-1.0 / (halfLife * kSampleRate))) {}

float Harmonics(double phase, double hz, int count, double rolloff) {
  double sum = 0;
  for (int n = 1; n <= count && n * hz < 0.45 * kSampleRate; ++n) sum += std::sin(n * phase) / std::pow(n, rolloff);
  return static_cast<float>(sum);
}

StateVariableFilter::Out StateVariableFilter::Process(float in, double cutoffHz, double q) {
  // The tangent is worked out again only when a setting changes. Its limit of 0.49 stays below the
  // pole at half the sample rate.
  if (cutoffHz != cutoff_ || q != q_) {
    cutoff_ = cutoffHz;
    q_ = q;
    double g = std::tan(kPi * std::min(cutoffHz, 0.49 * kSampleRate) / kSampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  double v3 = in - ic2_;
  double v1 = a1_ * ic1_ + a2_ * v3;
  double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(in - k_ * v1 - v2)};
}

void MixWrapped(Buffer& mix, const Buffer& source, size_t at, float gain) {
  if (mix.empty()) return;
  size_t n = mix.size();
  // In a mix of 10, four samples placed at 8 land on 8, 9, 0 and 1.
  size_t pos = at % n;
  for (float s : source) {
    mix[pos] += gain * s;
    if (++pos == n) pos = 0;
  }
}

Buffer CrossfadeLoop(const Buffer& rendered, size_t loopSamples) {
  assert(loopSamples <= rendered.size() && "a loop cannot be longer than what was rendered");
  size_t fade = std::min(rendered.size() - loopSamples, loopSamples);
  Buffer out(rendered.begin(), rendered.begin() + static_cast<std::ptrdiff_t>(loopSamples));
  for (size_t i = 0; i < fade; ++i) {
    // The first sample is nearly all rendered[loopSamples], which follows the loop's last sample,
    // so the jump back is smooth. The squares of both weights add up to 1.
    double x = (i + 0.5) / fade;
    out[i] = static_cast<float>(rendered[i] * std::sin(0.5 * kPi * x) +
                                rendered[loopSamples + i] * std::cos(0.5 * kPi * x));
  }
  return out;
}

void Normalize(Buffer& samples, float peak) {
  assert(peak > 0 && peak < 1 && "normalise below full scale");
  float largest = 0;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  // Silence stays as it is, as there is no peak to divide by.
  if (largest <= 0) return;
  float scale = peak / largest;
  for (float& s : samples) s *= scale;
}

AudioClip ToClip(std::string name, Buffer samples, float peak) {
  Normalize(samples, peak);
  return AudioClip::FromFloat(std::move(name), kSampleRate, samples);
}

}  // namespace engine::synth
