/*
 * Plays voices through OpenAL, with one AL source created up front for each voice slot and one AL
 * buffer per clip, uploaded on first use and shared by the voices that play it. Open builds
 * device, context and sources in that order, and the destructor undoes them in reverse. A playing
 * slot owns its clip while the buffer table only watches it, so a buffer can be deleted once its
 * clip has expired. Ids that no longer name a live voice are ignored.
 */
#include "engine/audio/openal_backend.hpp"

#include <algorithm>
#include <cassert>
#include <cstdio>

#if !defined(__EMSCRIPTEN__) && defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

// ALSA and the OpenAL library print a screenful when no device exists; that
// is routine on servers and CI, so stderr is silenced while the device opens.
ALCdevice* OpenDeviceQuietly(const char* name) {
#if !defined(__EMSCRIPTEN__) && defined(__unix__)
  // Flushes before the switch so that text already buffered still reaches the real stderr; the
  // flush after opening sends the library's buffered output to /dev/null.
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // Redirects only when a saved copy exists, as stderr could not be restored otherwise.
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  if (null >= 0) close(null);
  ALCdevice* device = alcOpenDevice(name);
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  return device;
#else
  return alcOpenDevice(name);
#endif
}

int g_openBackends = 0;

void Fail(std::string* failure, const char* reason) {
  if (failure) *failure = reason;
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const Config& config, std::string* failure) {
  assert(g_openBackends == 0 && "one OpenAL backend per process: its context is the current one");
  assert(config.voiceCount > 0 && config.voiceCount <= VoiceSlots<Slot>::kMaxSlots && "voice count out of range");
  ALCdevice* device = OpenDeviceQuietly(config.deviceName.empty() ? nullptr : config.deviceName.c_str());
  if (!device) {
    Fail(failure, "no audio device could be opened");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    // No backend object exists yet to clean up, so context and device are released by hand here.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Fail(failure, "the audio device refused a context");
    return nullptr;
  }
  // From here the backend owns device and context, and a failed return closes them through its
  // destructor.
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, context, config.voiceCount));
  if (!backend->CreateSources()) {
    Fail(failure, "the audio device has no voices to give");
    return nullptr;  // the destructor closes what was opened
  }
  if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) backend->deviceName_ = name;
  return backend;
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, size_t voiceCount)
    : device_(device), context_(context), voices_(voiceCount) {
  ++g_openBackends;
}

bool OpenAlBackend::CreateSources() {
  // Reading the error also clears it, so the checks below see only errors of the calls made after
  // this.
  alGetError();
  alDistanceModel(AL_NONE);  // every voice is heard as it is: no 3D attenuation
  bool ok = true;
  voices_.ForEachSlot([&ok](Slot& slot, bool) {
    if (!ok) return;
    alGenSources(1, &slot.source);
    // A device may grant fewer sources than asked for; a single refusal fails the whole set, and
    // the remaining slots are skipped.
    if (alGetError() != AL_NO_ERROR) {
      slot.source = 0;
      ok = false;
      return;
    }
    alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(slot.source, AL_POSITION, 0, 0, 0);
    alSourcef(slot.source, AL_ROLLOFF_FACTOR, 0);
  });
  alGetError();
  return ok;
}

OpenAlBackend::~OpenAlBackend() {
  // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to
  // a source. Both need the context, which therefore goes after them and before its device.
  voices_.ForEachSlot([](Slot& slot, bool) {
    if (slot.source == 0) return;
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    alDeleteSources(1, &slot.source);
    slot.clip.reset();
  });
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
  --g_openBackends;
}

void OpenAlBackend::Apply(ALuint source, const VoiceParams& params) {
  alSourcef(source, AL_GAIN, std::clamp(params.gain, 0.0f, 1.0f));
  // OpenAL accepts only a pitch above zero, hence the floor.
  alSourcef(source, AL_PITCH, std::max(params.pitch, 0.01f));
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

// Returns the clip's buffer, uploading it when needed, or 0 on failure. The table is keyed by the
// clip's address, which a new clip can reuse after the old one dies, so a hit counts only if the
// weak reference still leads to this very clip.
ALuint OpenAlBackend::BufferFor(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (it->second.clip.lock() == clip) return it->second.name;
    // A dead clip's buffer under a reused address: no voice holds it.
    alDeleteBuffers(1, &it->second.name);
    buffers_.erase(it);
  }
  alGetError();
  ALuint name = 0;
  alGenBuffers(1, &name);
  if (alGetError() != AL_NO_ERROR) return 0;
  const auto& pcm = clip->Samples();
  // The size is in bytes: 1000 mono samples of 16 bits make 2000.
  alBufferData(name, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip->SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &name);
    return 0;
  }
  // Entered only after a successful upload, so a failed clip is tried again on its next use.
  buffers_[clip.get()] = Buffer{clip, name};
  return name;
}

void OpenAlBackend::Prepare(const AudioClipPtr& clip) {
  if (clip && !clip->Empty()) BufferFor(clip);
}

VoiceId OpenAlBackend::StartVoice(const AudioClipPtr& clip, const VoiceParams& params, double offset,
                                  bool paused) {
  if (!clip || clip->Empty()) return kNoVoice;
  // The buffer comes first, so a failed upload leaves no slot claimed.
  ALuint buffer = BufferFor(clip);
  if (buffer == 0) return kNoVoice;
  VoiceId id = kNoVoice;
  Slot* slot = voices_.Acquire(id);
  if (!slot) return kNoVoice;
  alGetError();
  alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
  Apply(slot->source, params);
  // Set before playing so that the first sound comes from the offset; a voice started paused keeps
  // it until it is played. Negative offsets, which OpenAL rejects, become 0.
  alSourcef(slot->source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(offset, 0.0)));
  if (!paused) alSourcePlay(slot->source);
  // OpenAL keeps the first error until it is read, so this one check covers every call since the
  // clearing above.
  if (alGetError() != AL_NO_ERROR) {
    alSourceStop(slot->source);
    alSourcei(slot->source, AL_BUFFER, 0);
    voices_.Release(id);
    return kNoVoice;
  }
  // Holding the clip keeps its buffer out of ReleaseUnusedBuffers while the source uses it.
  slot->clip = clip;
  return id;
}

void OpenAlBackend::StopVoice(VoiceId id) {
  Slot* slot = voices_.Find(id);
  if (!slot) return;
  alSourceStop(slot->source);
  // Detaches the buffer before the clip is let go, since afterwards the buffer may be deleted.
  alSourcei(slot->source, AL_BUFFER, 0);
  slot->clip.reset();
  voices_.Release(id);
}

void OpenAlBackend::SetVoicePaused(VoiceId id, bool paused) {
  Slot* slot = voices_.Find(id);
  if (!slot) return;
  // Playing a paused or never-started source continues from its offset.
  if (paused)
    alSourcePause(slot->source);
  else
    alSourcePlay(slot->source);
}

void OpenAlBackend::SetVoiceParams(VoiceId id, const VoiceParams& params) {
  if (Slot* slot = voices_.Find(id)) Apply(slot->source, params);
}

void OpenAlBackend::SeekVoice(VoiceId id, double offset) {
  if (Slot* slot = voices_.Find(id))
    alSourcef(slot->source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(offset, 0.0)));
}

ALint OpenAlBackend::DeviceState(VoiceId id) const {
  const Slot* slot = voices_.Find(id);
  // 0 stands for no such voice; it is none of OpenAL's source states.
  if (!slot) return 0;
  ALint state = 0;
  alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
  return state;
}

void OpenAlBackend::ReleaseUnusedBuffers() {
  // A voice holds its clip, so an expired clip's buffer is attached to none.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.name);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenAlBackend::EndFrame() {
  // Sweeps on every 300th call, about every five seconds at 60 frames per second, so a dead clip's
  // buffer may linger until then.
  if (++framesSinceRelease_ < 300) return;
  framesSinceRelease_ = 0;
  ReleaseUnusedBuffers();
}

}  // namespace engine
