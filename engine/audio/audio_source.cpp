/*
 * Tracks what one scene object plays on its own clock and mirrors it to device voices while a
 * service is bound. A voice is live while its clip is set; Advance adds pitch-scaled time and ends
 * voices by clip length, so the device never decides when a sound is over. Backend calls go
 * through service_, so Stop has to come before Unbind.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_service.hpp"

namespace engine {
namespace {
// NaN is the one value unequal to itself; std::clamp would hand it back unchanged.
float Clamped(float value, float lo, float hi, float ifNaN) {
  if (!(value == value)) return ifNaN;
  return std::clamp(value, lo, hi);
}
}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip(other.clip),
      mute(other.mute),
      pitch(other.pitch),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() {
  Stop();
  Unbind();
}

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : Clamped(volume, 0, 1, 0); }

float AudioSource::EffectivePitch() const { return Clamped(pitch, kMinPitch, kMaxPitch, 1); }

bool AudioSource::Bind() {
  if (service_) return true;
  AudioService* service = AudioService::Current();
  if (!service) return false;
  service->Register(*this);
  return true;
}

void AudioSource::Unbind() {
  if (service_) service_->Unregister(*this);
}

// Forgets the device ids without calling the backend; clips and times stay, so the source still
// counts as playing.
void AudioSource::Detach() {
  main_.device = kNoVoice;
  for (Voice& v : oneShots_) v.device = kNoVoice;
  service_ = nullptr;
}

void AudioSource::OnEnable() {
  Bind();
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Unbind();
}

VoiceParams AudioSource::ParamsFor(const Voice& voice, bool looping) const {
  // The product is capped again after scaling: volume 0.1 at scale 4 gives 0.4, volume 0.5 at
  // scale 4 gives 1.
  float gain = std::clamp(EffectiveVolume() * Clamped(voice.volumeScale, 0, 16, 0), 0.0f, 1.0f);
  return VoiceParams{gain, EffectivePitch(), looping};
}

void AudioSource::StartVoice(Voice& voice, bool looping) {
  if (!service_) return;
  voice.device = service_->Backend().StartVoice(voice.clip, ParamsFor(voice, looping), voice.time, paused_);
}

void AudioSource::StopVoice(Voice& voice) {
  if (service_) service_->Backend().StopVoice(voice.device);
  // Clearing the clip marks the voice as over; a one-shot's element stays in the vector until the
  // caller erases it.
  voice = Voice{};
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled() || !clip || clip->Empty()) return;
  Bind();
  SyncParams();
  StopVoice(main_);
  // The old main voice is already gone, so this resumes only one-shots. paused_ must be false
  // before StartVoice passes it on.
  if (paused_) UnPause();
  main_.clip = clip;
  // A start time of 2 in a 1.5-second clip falls back to 0, and each start time serves one Play
  // only.
  main_.time = startTime_ < clip->LengthSeconds() ? startTime_ : 0.0;
  startTime_ = 0;
  StartVoice(main_, loop);
}

void AudioSource::Stop() {
  StopVoice(main_);
  for (Voice& v : oneShots_) StopVoice(v);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_ || (!main_.clip && oneShots_.empty())) return;
  paused_ = true;
  if (!service_) return;
  AudioBackend& backend = service_->Backend();
  backend.SetVoicePaused(main_.device, true);
  for (Voice& v : oneShots_) backend.SetVoicePaused(v.device, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (!service_) return;
  AudioBackend& backend = service_->Backend();
  backend.SetVoicePaused(main_.device, false);
  for (Voice& v : oneShots_) backend.SetVoicePaused(v.device, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!IsActiveAndEnabled() || !oneShot || oneShot->Empty()) return;
  Bind();
  SyncParams();
  Voice& v = oneShots_.emplace_back();
  v.clip = oneShot;
  v.volumeScale = volumeScale;
  StartVoice(v, false);
}

bool AudioSource::IsPlaying() const { return !paused_ && (main_.clip || !oneShots_.empty()); }

float AudioSource::time() const { return static_cast<float>(main_.clip ? main_.time : startTime_); }

void AudioSource::SetTime(float seconds) {
  double t = Clamped(seconds, 0, 1e9f, 0);
  if (!main_.clip) {
    startTime_ = t;
    return;
  }
  if (t >= main_.clip->LengthSeconds()) {
    // Past the end a loop starts over and a single play is over.
    if (!loop) {
      StopVoice(main_);
      return;
    }
    t = 0;
  }
  main_.time = t;
  if (service_) service_->Backend().SeekVoice(main_.device, t);
}

void AudioSource::SyncParams() {
  VoiceParams now{EffectiveVolume(), EffectivePitch(), loop};
  // Unchanged settings cost no device calls.
  if (now == sent_) return;
  sent_ = now;
  if (!service_) return;
  AudioBackend& backend = service_->Backend();
  if (main_.clip) backend.SetVoiceParams(main_.device, ParamsFor(main_, loop));
  for (const Voice& v : oneShots_) backend.SetVoiceParams(v.device, ParamsFor(v, false));
}

void AudioSource::Advance(double seconds) {
  SyncParams();
  if (paused_) return;
  double step = seconds * EffectivePitch();
  if (main_.clip) {
    main_.time += step;
    double length = main_.clip->LengthSeconds();
    if (main_.time >= length) {
      // fmod keeps the overshoot, even over several lengths: 2.3 in a 1-second loop becomes 0.3.
      if (loop)
        main_.time = std::fmod(main_.time, length);
      else
        StopVoice(main_);
    }
  }
  for (Voice& v : oneShots_) {
    v.time += step;
    if (v.time >= v.clip->LengthSeconds()) StopVoice(v);
  }
  // Ended one-shots are erased only after the loop, which keeps its iterators valid.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !v.clip; }),
                  oneShots_.end());
}

}  // namespace engine
