#pragma once
// The two sounds under the game. Music mutes the authored audio source of
// its object (its clip, looping and start are the source's own settings)
// while the music setting is off; AmbientSound plays its clip over and over
// on its object's source, each play starting transitionDuration before the
// last one ends so that the two overlap without a gap, muted while the sound
// setting is off. Both are muted while an advertisement plays.
#include "effects/audio/muted_source.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/component.hpp"

// What the two share: the source of their own object, kept muted exactly as
// the setting says except while an advertisement plays.
class BackgroundAudio : public engine::Component {
 public:
  engine::AudioSource* Source() const { return muted.Source(); }

 protected:
  BackgroundAudio() = default;
  BackgroundAudio(const BackgroundAudio& other) : Component(other) {}
  void Awake() override;
  void OnDestroy() override { muted.Detach(); }
  virtual bool SettingIsOn() const = 0;

 private:
  MutedSource muted;
};

class Music : public engine::Behaviour<Music, BackgroundAudio> {
 protected:
  bool SettingIsOn() const override;
};

class AmbientSound : public engine::Behaviour<AmbientSound, BackgroundAudio> {
 public:
  void SetClip(engine::AudioClipPtr clip) { audioClip = std::move(clip); }
  void SetTransitionDuration(float seconds) { transitionDuration = seconds; }

 protected:
  void Start() override;
  bool SettingIsOn() const override;

 private:
  engine::Routine Loop();

  engine::AudioClipPtr audioClip;
  float transitionDuration = 2;
};
