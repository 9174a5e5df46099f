#pragma once
// Bakes the sound design's clips over the game's first frames, a few
// milliseconds of each (so the first frame never waits for the music), and
// hands every sound player its clips as they come; the music and the
// ambience objects are woken once their clips exist, and start then.
// Without an audio device nothing can be heard, and nothing is baked unless
// BakeNow asks for it (tests and tools that listen to a recording backend).
#include <vector>

#include "content/sound_design.hpp"
#include "effects/audio/audio.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

namespace content {

class SoundBaker : public engine::Behaviour<SoundBaker> {
 public:
  static constexpr double kFrameBudgetSeconds = 0.003;

  void SetDesign(SoundDesign* design) { sounds = design; }
  void AddPlayer(Audio& player, const SoundPlayerDesign& design) { players.push_back({&player, &design}); }
  // Inactive objects with the music's and the ambience's source.
  void SetBackground(engine::GameObject* musicObject, engine::GameObject* ambienceObject) {
    music = musicObject;
    ambience = ambienceObject;
  }
  // Whether it bakes over the frames (a device will play the clips).
  void SetBakeOverFrames(bool on) { bakeOverFrames = on; }
  // Bakes everything that is left at once and hands it out.
  void BakeNow();
  bool Done() const { return done; }

 protected:
  void Update() override;

 private:
  struct Player {
    engine::Handle<Audio> player;
    const SoundPlayerDesign* design;
  };
  void HandOut();

  SoundDesign* sounds = nullptr;
  std::vector<Player> players;
  engine::Handle<engine::GameObject> music;
  engine::Handle<engine::GameObject> ambience;
  bool bakeOverFrames = true;
  bool done = false;
};

}  // namespace content
