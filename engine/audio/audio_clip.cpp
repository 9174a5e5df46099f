/*
 * Builds clips from 16-bit or float samples and derives their duration from sample count and rate.
 */
#include "engine/audio/audio_clip.hpp"

#include <cassert>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  assert(sampleRate > 0 && "an audio clip needs a positive sample rate");
  if (sampleRate_ <= 0) samples_.clear();  // release builds: an unplayable clip is an empty one
}

AudioClip AudioClip::FromFloat(std::string name, int sampleRate, const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    float s = samples[i];
    // NaN fails both comparisons of the clamp below and would reach lround, whose result for it is
    // unspecified.
    if (!(s == s)) s = 0;  // NaN
    s = s < -1 ? -1 : (s > 1 ? 1 : s);
    // Full scale is symmetric: 1 gives 32767, -1 gives -32767 and 0.5 gives 16384. SampleAt
    // divides by the same 32767.
    pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  return AudioClip(std::move(name), sampleRate, std::move(pcm));
}

double AudioClip::LengthSeconds() const {
  // A default-built clip has rate 0 and must not divide by it.
  return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0.0;
}

float AudioClip::Length() const { return static_cast<float>(LengthSeconds()); }

}  // namespace engine
