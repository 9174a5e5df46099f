/*
 * Runs the design's baking in slices, one per Update, or in one go through BakeNow; both hand out
 * what exists after the pass and switch the component off when all is baked.
 */
#include "content/sound_baker.hpp"

#include "effects/audio/background_audio.hpp"
#include "engine/game_object.hpp"

namespace content {

void SoundBaker::BakeNow() {
  if (done || !sounds) return;
  done = sounds->BakeAll();
  HandOut();
  if (done) SetEnabled(false);  // nothing left for its frames
}

void SoundBaker::Update() {
  if (done || !sounds || !bakeOverFrames) return;
  const auto deadline = engine::SynthesizedClipAsset::Clock::now() +
                        std::chrono::duration_cast<engine::SynthesizedClipAsset::Clock::duration>(
                            std::chrono::duration<double>(kFrameBudgetSeconds));
  done = sounds->Bake(deadline);
  HandOut();
  if (done) SetEnabled(false);  // nothing left for its frames
}

void SoundBaker::HandOut() {
  // Repeated after each pass: a player gets its whole list again, with null for clips still to
  // come.
  for (Player& p : players)
    if (Audio* player = p.player.Get()) player->SetClips(p.design->Clips());
  auto wake = [](engine::GameObject* object, const BackgroundSoundDesign& design) {
    // An object that is already active is left alone, so music that plays is not restarted by
    // later passes.
    if (!object || object->ActiveSelf() || !design.Clip()) return;
    if (engine::AudioSource* source = object->GetComponent<engine::AudioSource>()) source->clip = design.Clip();
    if (AmbientSound* ambient = object->GetComponent<AmbientSound>()) ambient->SetClip(design.Clip());
    object->SetActive(true);
  };
  wake(music.Get(), sounds->Music());
  wake(ambience.Get(), sounds->Ambience());
}

}  // namespace content
