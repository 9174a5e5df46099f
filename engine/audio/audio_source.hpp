#pragma once
// AudioSource: plays clips from a scene object. Play() runs the source's own
// clip (looping or once); PlayOneShot() lays further clips over it without
// interrupting anything. Play state and time advance in the audio system's
// frame-end update on the unscaled frame clock, so a clip that ends reads as
// not playing from the frame in which its length is reached, with or without
// a device. A source stops everything when disabled, deactivated or
// destroyed. Without an AudioService the source keeps its state but its time
// stands still.
#include <cstddef>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/component.hpp"

namespace engine {

class AudioService;

class AudioSource final : public Behaviour<AudioSource> {
 public:
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 4.0f;

  // What Play() plays. Changing it leaves a clip already playing alone.
  AudioClipPtr clip;
  // A muted source goes on playing, silently; its time runs as usual.
  bool mute = false;
  // Playback rate of the clip and of every one-shot, kept as set and used
  // clamped to [kMinPitch, kMaxPitch].
  float pitch = 1;
  // Kept as set, used clamped to [0, 1].
  float volume = 1;
  // Whether the clip of Play() starts over at its end; one-shots never loop.
  bool loop = false;
  // Play() whenever the source becomes enabled.
  bool playOnAwake = false;

  AudioSource() = default;
  // Copies the settings above; playback is never copied.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  // Starts `clip` from its beginning (or from a time set while stopped),
  // replacing what Play() played before; one-shots go on. Ends a pause.
  // Does nothing without a clip, with an empty clip, or while the source is
  // not active and enabled.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Holds the clip and every one-shot where they are; one-shots started
  // while paused wait too.
  void Pause();
  void UnPause();
  // Plays the clip once at volume × volumeScale on top of whatever plays.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

  // True while the clip or a one-shot plays and the source is not paused.
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  size_t OneShotCount() const { return oneShots_.size(); }
  // Seconds into the clip of Play(); while stopped, where the next Play()
  // starts.
  float time() const;
  // Seeks the clip of Play(); past its end a looping clip starts over and
  // any other ends. While stopped, sets where the next Play() starts (from
  // the beginning when that is past the end of the clip).
  void SetTime(float seconds);

  float EffectiveVolume() const;
  float EffectivePitch() const;
  AudioService* Service() const { return service_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioService;
  struct Voice {
    AudioClipPtr clip;        // empty: nothing plays
    double time = 0;          // seconds into the clip
    float volumeScale = 1;
    VoiceId device = kNoVoice;
  };

  bool Bind();
  void Unbind();
  // Called by the service once per frame with unscaled seconds.
  void Advance(double seconds);
  // The service is going away; voices it started are gone with it.
  void Detach();
  VoiceParams ParamsFor(const Voice& voice, bool looping) const;
  void StartVoice(Voice& voice, bool looping);
  void StopVoice(Voice& voice);
  void SyncParams();

  Voice main_;
  std::vector<Voice> oneShots_;
  double startTime_ = 0;
  bool paused_ = false;
  AudioService* service_ = nullptr;
  size_t serviceIndex_ = 0;
  VoiceParams sent_;  // what the device last heard for gain, pitch and loop
};

}  // namespace engine
