#pragma once
// A scene with its frame loop and an audio service on the null backend;
// tests drive time by ticking the loop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_service.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/loop.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace engine::testing {

// A clip of constant samples at 1000 Hz: its length is samples / 1000.
inline AudioClipPtr Tone(double seconds, const std::string& name = "Tone") {
  auto count = static_cast<size_t>(std::lround(seconds * 1000));
  return MakeClip(AudioClip(name, 1000, std::vector<int16_t>(count, 1000)));
}

class AudioFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.05;

  explicit AudioFixture(size_t voices = NullAudioBackend::kDefaultVoices) {
    Time::Reset();
    auto backend = std::make_unique<NullAudioBackend>(voices);
    device = backend.get();
    service = std::make_unique<AudioService>(std::move(backend));
    loop.AddSystem(*service);
  }
  ~AudioFixture() override { Time::Reset(); }

  AudioSource& MakeSource(const std::string& name = "Speaker") {
    return scene.CreateObject(name).AddComponent<AudioSource>();
  }
  void Frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) loop.Tick(seconds);
  }
  // Declared first, destroyed last: the scene's sources unbind from it.
  std::unique_ptr<AudioService> service;
  NullAudioBackend* device = nullptr;
  Scene scene;
  Loop loop{scene};
};

}  // namespace engine::testing
