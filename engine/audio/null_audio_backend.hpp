#pragma once
// The backend without a device: headless runs, tests, and machines where no
// device opens. It keeps every voice it is given (clip, parameters, offset,
// pause state) exactly as a device would hold them, and plays nothing.
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/voice_slots.hpp"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    AudioClipPtr clip;
    VoiceParams params;
    double offset = 0;  // where it was last started or sought to
    bool paused = false;
  };

  static constexpr size_t kDefaultVoices = 32;
  explicit NullAudioBackend(size_t voiceCount = kDefaultVoices) : voices_(voiceCount) {}

  std::string_view Name() const override { return "Null"; }
  bool HasDevice() const override { return false; }
  size_t VoiceCapacity() const override { return voices_.Capacity(); }
  size_t ActiveVoiceCount() const override { return voices_.ActiveCount(); }

  VoiceId StartVoice(const AudioClipPtr& clip, const VoiceParams& params, double offset, bool paused) override;
  void StopVoice(VoiceId id) override;
  void SetVoicePaused(VoiceId id, bool paused) override;
  void SetVoiceParams(VoiceId id, const VoiceParams& params) override;
  void SeekVoice(VoiceId id, double offset) override;

  // The live voice with this id, or nullptr.
  const Voice* Find(VoiceId id) const { return voices_.Find(id); }
  // Copies of the live voices, in slot order.
  std::vector<Voice> LiveVoices() const {
    std::vector<Voice> out;
    voices_.ForEachLive([&out](const Voice& v) { out.push_back(v); });
    return out;
  }
  int StartCount() const { return starts_; }

 private:
  VoiceSlots<Voice> voices_;
  int starts_ = 0;
};

}  // namespace engine
