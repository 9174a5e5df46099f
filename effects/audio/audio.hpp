#pragma once
// Base of the sound players: each listens to one game event and plays one of
// its clips once on an audio source of its own, at its volume, with the
// pitch varied at random by up to pitchVariation. The source is muted while
// the sound setting is off and while an advertisement plays; a muted source
// still "plays", silently, and nothing is queued for later.
#include <vector>

#include "effects/audio/muted_source.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/component.hpp"
#include "ui/widgets/subscriptions.hpp"

class Audio : public engine::Component {
 public:
  // Authored settings: the clips to choose from, the volume and the pitch
  // variation (0 keeps the pitch at 1).
  void SetClips(std::vector<engine::AudioClipPtr> clips) { audioClips = std::move(clips); }
  void SetVolume(float v) { volume = v; }
  void SetPitchVariation(float v) { pitchVariation = v; }

  engine::AudioSource* Source() const { return muted.Source(); }

 protected:
  Audio() = default;
  Audio(const Audio& other)
      : Component(other), audioClips(other.audioClips), volume(other.volume), pitchVariation(other.pitchVariation) {}

  // Adds the source, applies the setting and subscribes; a derived player
  // calls this first, then subscribes to its own event.
  void Awake() override;
  void OnDestroy() override {
    subscriptions.Clear();
    muted.Detach();
  }
  // A negative index picks a clip at random; an index with no clip plays nothing.
  void Play(int index);

  Subscriptions subscriptions;

 private:
  std::vector<engine::AudioClipPtr> audioClips;
  float volume = 1;
  float pitchVariation = 0;
  MutedSource muted;
};
