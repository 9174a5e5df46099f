/*
 * Owns the audio backend and keeps the list of bound sources, which it advances once per frame.
 * Create tries to open a device and falls back to a silent backend, keeping the reason for the
 * failure. Sources are held as plain pointers, so each must unregister before it dies, unless the
 * service goes first and detaches it. The newest service becomes the current one until another is
 * made current or it is destroyed.
 */
#include "engine/audio/audio_service.hpp"

#include <algorithm>
#include <cassert>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/audio/openal_backend.hpp"
#include "engine/time.hpp"

namespace engine {
namespace {
AudioService*& CurrentService() {
  static AudioService* current = nullptr;
  return current;
}

// Keeps the count within what the voice slots can number; a setting of 0 becomes 1.
size_t VoiceCount(const AudioService::Settings& settings) {
  return std::clamp<size_t>(settings.voiceCount, 1, VoiceSlots<int>::kMaxSlots);
}
}  // namespace

std::unique_ptr<AudioService> AudioService::Create(const Settings& settings) {
  return Create(settings, OpenDevice(settings));
}

// A headless run returns no backend and an untouched failure text, so the silent service is not
// reported as a failed device.
AudioService::Device AudioService::OpenDevice(const Settings& settings) {
  Device device;
  if (settings.headless) return device;
  OpenAlBackend::Config config{settings.deviceName, VoiceCount(settings)};
  device.backend = OpenAlBackend::Open(config, &device.failure);
  return device;
}

std::unique_ptr<AudioService> AudioService::Create(const Settings& settings, Device device) {
  if (device.backend && !settings.headless) return std::make_unique<AudioService>(std::move(device.backend));
  // Reached with a live backend only when the settings are headless; the device is then closed
  // before the silent backend takes over.
  device.backend.reset();
  auto service = std::make_unique<AudioService>(std::make_unique<NullAudioBackend>(VoiceCount(settings)));
  service->fallbackReason_ = std::move(device.failure);
  return service;
}

AudioService::AudioService(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  assert(backend_ && "an audio service needs a backend");
  sources_.reserve(64);
  CurrentService() = this;
}

AudioService::~AudioService() {
  // Sources outlive the service quietly: they keep their state, minus voices.
  for (AudioSource* s : sources_) s->Detach();
  sources_.clear();
  // A newer service may have become current meanwhile, and destroying this one must not unset it.
  if (CurrentService() == this) CurrentService() = nullptr;
}

AudioService* AudioService::Current() { return CurrentService(); }
void AudioService::MakeCurrent() { CurrentService() = this; }

void AudioService::Register(AudioSource& source) {
  assert(!source.service_ && "an audio source is bound to one service at a time");
  source.service_ = this;
  source.serviceIndex_ = sources_.size();
  sources_.push_back(&source);
}

void AudioService::Unregister(AudioSource& source) {
  assert(source.service_ == this && "audio source unbound from a service it is not bound to");
  size_t i = source.serviceIndex_;
  assert(i < sources_.size() && sources_[i] == &source && "audio source index out of step");
  // Removal in constant time: the last source moves into the gap and learns its new index.
  // Removing A from A, B, C leaves C, B with C at index 0, so the list keeps no order. For the
  // last source itself this is a harmless self-assignment.
  sources_[i] = sources_.back();
  sources_[i]->serviceIndex_ = i;
  sources_.pop_back();
  source.service_ = nullptr;
}

// Unscaled time keeps playback running at its own rate when game time is slowed or paused.
void AudioService::OnFrameEnd() { Advance(Time::UnscaledDeltaTime()); }

void AudioService::Advance(double unscaledSeconds) {
  // Advancing runs no game code, so no source can come or go meanwhile.
  for (AudioSource* s : sources_) s->Advance(unscaledSeconds);
  // Comes after the sources, whose voice commands belong to the frame being closed.
  backend_->EndFrame();
}

}  // namespace engine
