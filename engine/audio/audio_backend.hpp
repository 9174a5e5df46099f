#pragma once
// The device side of audio. A backend renders voices (one clip playing once
// or looping) on command; it is never asked where a voice is. Play state and
// playback time belong to the mixer (AudioService), which advances them on
// the unscaled frame clock, so every backend, a silent one included, reports
// the same states in the same frames.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.hpp"

namespace engine {

// Names one voice of a backend; kNoVoice names none. An id of a stopped voice
// is not handed out again until its slot has played 16 million more voices,
// so a stale id is harmless.
using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceParams {
  float gain = 1;   // [0, 1]
  float pitch = 1;  // playback rate, > 0
  bool loop = false;
  bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // "OpenAL" or "Null", for diagnostics.
  virtual std::string_view Name() const = 0;
  // True when voices are heard through a device.
  virtual bool HasDevice() const = 0;
  // Most voices that can exist at once.
  virtual size_t VoiceCapacity() const = 0;
  virtual size_t ActiveVoiceCount() const = 0;

  // Starts the clip at offset seconds, or holds it there when paused. Returns
  // kNoVoice when every voice is taken or the device refused; the caller
  // then carries on silently. The voice keeps the clip alive until stopped.
  virtual VoiceId StartVoice(const AudioClipPtr& clip, const VoiceParams& params, double offset, bool paused) = 0;
  // Every call below ignores kNoVoice and ids of stopped voices.
  virtual void StopVoice(VoiceId id) = 0;
  virtual void SetVoicePaused(VoiceId id, bool paused) = 0;
  virtual void SetVoiceParams(VoiceId id, const VoiceParams& params) = 0;
  virtual void SeekVoice(VoiceId id, double offset) = 0;

  // Uploads the clip ahead of its first play, so that play costs no upload.
  virtual void Prepare(const AudioClipPtr& /*clip*/) {}
  // Once per frame, after the frame's commands: housekeeping such as
  // releasing device buffers of clips nobody holds any more.
  virtual void EndFrame() {}
};

}  // namespace engine
