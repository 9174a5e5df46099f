#pragma once
// Audio clips: immutable mono PCM, shared by every source that plays them.
// Samples are kept as 16-bit integers, the format both device backends take;
// float input is clamped to full scale on the way in.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip() = default;
  // sampleRate in Hz, > 0.
  AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
  // Samples in [-1, 1]; values outside are clamped, NaN becomes silence.
  static AudioClip FromFloat(std::string name, int sampleRate, const std::vector<float>& samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  size_t SampleCount() const { return samples_.size(); }
  bool Empty() const { return samples_.empty(); }
  // Duration in seconds at pitch 1.
  float Length() const;
  double LengthSeconds() const;
  const std::vector<int16_t>& Samples() const { return samples_; }
  // Sample i as a float in [-1, 1].
  float SampleAt(size_t i) const { return static_cast<float>(samples_[i]) / 32767.0f; }

 private:
  std::string name_;
  int sampleRate_ = 0;
  std::vector<int16_t> samples_;
};

// Sources, voices and backends hold clips through this shared reference, so a
// clip lives as long as anything may still play it.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeClip(AudioClip clip) { return std::make_shared<const AudioClip>(std::move(clip)); }

}  // namespace engine
