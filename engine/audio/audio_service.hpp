#pragma once
// The audio system: owns the backend, knows every enabled AudioSource and,
// once per frame at frame end, advances their play state and time by the
// unscaled frame delta (sound runs in real time, whatever the time scale)
// and passes parameter changes to the device. The most recently created
// service is the current one, which sources bind to when enabled.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/loop.hpp"

namespace engine {

class AudioSource;

class AudioService final : public System {
 public:
  struct Settings {
    bool headless = false;   // never open a device
    std::string deviceName;  // empty: the system's default device
    size_t voiceCount = 32;  // used within [1, 255]
  };

  // Opens the OpenAL device unless headless; when no device opens, falls
  // back to the null backend without complaint and says why in
  // FallbackReason().
  static std::unique_ptr<AudioService> Create(const Settings& settings);
  // Create in two steps, so that the device (the slow part, tens of
  // milliseconds on some systems) can be opened on another thread while the
  // program starts: the OpenAL device, or null with the reason.
  struct Device {
    std::unique_ptr<AudioBackend> backend;
    std::string failure;
  };
  static Device OpenDevice(const Settings& settings);
  // A service over what OpenDevice gave, or over the null backend when it
  // gave none or the settings are headless.
  static std::unique_ptr<AudioService> Create(const Settings& settings, Device device);
  explicit AudioService(std::unique_ptr<AudioBackend> backend);
  ~AudioService() override;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  static AudioService* Current();
  void MakeCurrent();

  AudioBackend& Backend() const { return *backend_; }
  bool HasDevice() const { return backend_->HasDevice(); }
  // Why Create fell back to the null backend; empty otherwise.
  const std::string& FallbackReason() const { return fallbackReason_; }
  size_t SourceCount() const { return sources_.size(); }

  // Uploads a clip to the device ahead of its first play.
  void Prepare(const AudioClipPtr& clip) { backend_->Prepare(clip); }

  void OnFrameEnd() override;
  // Advances every source by this many unscaled seconds.
  void Advance(double unscaledSeconds);

 private:
  friend class AudioSource;
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::string fallbackReason_;
};

}  // namespace engine
