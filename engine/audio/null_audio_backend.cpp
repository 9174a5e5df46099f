/*
 * Records voices in slots without sounding them: starting claims a slot, the setters change what
 * it holds and stopping frees it, while an id with no live voice is ignored.
 */
#include "engine/audio/null_audio_backend.hpp"

namespace engine {

VoiceId NullAudioBackend::StartVoice(const AudioClipPtr& clip, const VoiceParams& params, double offset,
                                     bool paused) {
  if (!clip || clip->Empty()) return kNoVoice;
  VoiceId id = kNoVoice;
  Voice* v = voices_.Acquire(id);
  // With no slot free the voice is refused and not counted in starts_.
  if (!v) return kNoVoice;
  *v = Voice{clip, params, offset, paused};
  ++starts_;
  return id;
}

void NullAudioBackend::StopVoice(VoiceId id) {
  // Overwriting the slot lets go of its clip before the slot is freed.
  if (Voice* v = voices_.Find(id)) {
    *v = Voice{};
    voices_.Release(id);
  }
}

void NullAudioBackend::SetVoicePaused(VoiceId id, bool paused) {
  if (Voice* v = voices_.Find(id)) v->paused = paused;
}

void NullAudioBackend::SetVoiceParams(VoiceId id, const VoiceParams& params) {
  if (Voice* v = voices_.Find(id)) v->params = params;
}

void NullAudioBackend::SeekVoice(VoiceId id, double offset) {
  if (Voice* v = voices_.Find(id)) v->offset = offset;
}

}  // namespace engine
