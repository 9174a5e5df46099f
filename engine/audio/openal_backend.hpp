#pragma once
// The OpenAL device: one device and context, a fixed pool of AL sources as
// voices, and one AL buffer per clip, uploaded on first play (or Prepare)
// and released once no one holds the clip. Whole clips, no streaming.
// One OpenAL backend per process: its context is the current one. In the
// browser that context starts suspended until a user gesture; the web host
// resumes it, so nothing here knows of the page.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/voice_slots.hpp"

namespace engine {

class OpenAlBackend final : public AudioBackend {
 public:
  struct Config {
    std::string deviceName;  // empty: the system's default device
    size_t voiceCount = 32;
  };

  // The open backend, or nullptr with the reason in *failure when the device,
  // its context or any voice cannot be had; nothing stays open then. The
  // libraries' own complaints about a missing device are kept off stderr: a
  // machine without sound is an expected case, not an error.
  static std::unique_ptr<OpenAlBackend> Open(const Config& config, std::string* failure = nullptr);
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  std::string_view Name() const override { return "OpenAL"; }
  bool HasDevice() const override { return true; }
  size_t VoiceCapacity() const override { return voices_.Capacity(); }
  size_t ActiveVoiceCount() const override { return voices_.ActiveCount(); }

  VoiceId StartVoice(const AudioClipPtr& clip, const VoiceParams& params, double offset, bool paused) override;
  void StopVoice(VoiceId id) override;
  void SetVoicePaused(VoiceId id, bool paused) override;
  void SetVoiceParams(VoiceId id, const VoiceParams& params) override;
  void SeekVoice(VoiceId id, double offset) override;
  void Prepare(const AudioClipPtr& clip) override;
  void EndFrame() override;

  // The device's own view of a voice: AL_PLAYING, AL_PAUSED, AL_STOPPED or
  // AL_INITIAL; 0 for an id that names no live voice.
  ALint DeviceState(VoiceId id) const;
  size_t BufferCount() const { return buffers_.size(); }
  const std::string& DeviceName() const { return deviceName_; }
  // Releases the buffers of clips that nobody holds any more (EndFrame does
  // this every few seconds).
  void ReleaseUnusedBuffers();

 private:
  struct Slot {
    ALuint source = 0;
    AudioClipPtr clip;
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint name = 0;
  };

  OpenAlBackend(ALCdevice* device, ALCcontext* context, size_t voiceCount);
  bool CreateSources();
  // The clip's buffer, uploaded when needed; 0 when the device refused.
  ALuint BufferFor(const AudioClipPtr& clip);
  static void Apply(ALuint source, const VoiceParams& params);

  ALCdevice* device_;
  ALCcontext* context_;
  std::string deviceName_;
  VoiceSlots<Slot> voices_;
  // Keyed by address; the weak reference tells a live clip from a later one
  // that happens to reuse the address.
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  int framesSinceRelease_ = 0;
};

}  // namespace engine
