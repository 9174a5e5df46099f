#pragma once
// Base of the sound players: each listens to one game event and plays one of
// its clips once on an audio source of its own, at its volume, with the
// pitch varied at random by up to pitchVariation. The source is muted while
// the sound setting is off and while an advertisement plays; a muted source
// still "plays", silently, and nothing is queued for later.
#include <vector>

#include "core/events/ad_events.hpp"
#include "core/events/service_events.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "ui/widgets/subscriptions.hpp"

class Audio : public engine::Component {
 public:
  // Authored settings: the clips to choose from, the volume and the pitch
  // variation (0 keeps the pitch at 1).
  void SetClips(std::vector<engine::AudioClipPtr> clips) { audioClips = std::move(clips); }
  void SetVolume(float v) { volume = v; }
  void SetPitchVariation(float v) { pitchVariation = v; }

  engine::AudioSource* Source() const { return audioSource.Get(); }

 protected:
  Audio() = default;
  Audio(const Audio& other)
      : Component(other), audioClips(other.audioClips), volume(other.volume), pitchVariation(other.pitchVariation) {}

  // Adds the source, applies the setting and subscribes; a derived player
  // calls this first, then subscribes to its own event.
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  // A negative index picks a clip at random; an index with no clip plays nothing.
  void Play(int index);
  void AdjustVolume();

  Subscriptions subscriptions;

 private:
  void OnSavableChanged(const SavableChanged&) { AdjustVolume(); }
  void OnAdStarted(const AdStarted&);
  void OnAdFinished(const AdFinished&) { AdjustVolume(); }

  std::vector<engine::AudioClipPtr> audioClips;
  float volume = 1;
  float pitchVariation = 0;
  engine::Handle<engine::AudioSource> audioSource;
};
