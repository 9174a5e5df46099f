#include "effects/audio/background_audio.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/routine.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

void BackgroundAudio::Awake() {
  muted.Attach(GetComponent<engine::AudioSource>(), [this] { return SettingIsOn(); });
}

bool Music::SettingIsOn() const { return GameSettings::Default().Get<MusicSettingSavable>().Value(); }

bool AmbientSound::SettingIsOn() const { return GameSettings::Default().Get<AudioSettingSavable>().Value(); }

void AmbientSound::Start() { StartRoutine(Loop()); }

// A clip no longer than the overlap would wait for nothing and play ever
// more copies at once; it then follows on without overlap instead.
engine::Routine AmbientSound::Loop() {
  while (audioClip) {
    if (engine::AudioSource* source = Source()) source->PlayOneShot(audioClip);
    const float length = audioClip->Length();
    const float wait = length > transitionDuration ? length - transitionDuration : length;
    co_await engine::WaitSecondsRealtime(std::max(wait, 0.05f));
  }
}
