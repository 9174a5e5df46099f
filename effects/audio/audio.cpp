/*
 * Ties the player's own audio source to the sound setting and plays single clips on it.
 */
#include "effects/audio/audio.hpp"

#include "engine/game_object.hpp"
#include "engine/random.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

void Audio::Awake() {
  muted.Attach(&gameObject().AddComponent<engine::AudioSource>(),
               [] { return GameSettings::Default().Get<AudioSettingSavable>().Value(); });
}

void Audio::Play(int index) {
  if (audioClips.empty()) return;
  // A negative index is replaced here, so the check below only has to reject an index past the
  // last clip.
  if (index < 0) index = engine::Random::Cosmetic().Range(0, static_cast<int>(audioClips.size()));
  if (static_cast<size_t>(index) >= audioClips.size()) return;
  const engine::AudioClipPtr& clip = audioClips[static_cast<size_t>(index)];
  engine::AudioSource* source = muted.Source();
  if (!clip || !source) return;
  // A variation of 0.1 gives a pitch between 0.9 and 1.1.
  source->pitch = 1 + engine::Random::Cosmetic().Range(-pitchVariation, pitchVariation);
  source->volume = volume;
  source->PlayOneShot(clip);
}
