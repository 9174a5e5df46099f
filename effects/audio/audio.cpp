#include "effects/audio/audio.hpp"

#include "engine/game_object.hpp"
#include "engine/random.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

void Audio::Awake() {
  audioSource = &gameObject().AddComponent<engine::AudioSource>();
  AdjustVolume();
  subscriptions.Add(SavableChanged::Subscribe<&Audio::OnSavableChanged>(this));
  subscriptions.Add(AdStarted::Subscribe<&Audio::OnAdStarted>(this));
  subscriptions.Add(AdFinished::Subscribe<&Audio::OnAdFinished>(this));
}

void Audio::AdjustVolume() {
  if (engine::AudioSource* source = audioSource.Get())
    source->mute = !GameSettings::Default().Get<AudioSettingSavable>().Value();
}

void Audio::OnAdStarted(const AdStarted&) {
  if (engine::AudioSource* source = audioSource.Get()) source->mute = true;
}

void Audio::Play(int index) {
  if (audioClips.empty()) return;
  if (index < 0) index = engine::Random::Cosmetic().Range(0, static_cast<int>(audioClips.size()));
  if (static_cast<size_t>(index) >= audioClips.size()) return;
  const engine::AudioClipPtr& clip = audioClips[static_cast<size_t>(index)];
  engine::AudioSource* source = audioSource.Get();
  if (!clip || !source) return;
  source->pitch = 1 + engine::Random::Cosmetic().Range(-pitchVariation, pitchVariation);
  source->volume = volume;
  source->PlayOneShot(clip);
}
