#pragma once
// Which clips the sound players, the music and the ambience play, at what
// volume and pitch variation: the asset "SoundDesign" (assets/audio/
// SoundPlayers.json). Clips are named by their assets: a "SoundPatch" or a
// "MusicScore" of the bundle's audio/ folder. Resolving renders them; a name
// without a clip is reported and leaves that slot empty (the player then
// plays nothing for it).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/resources.hpp"

namespace content {

struct SoundPlayerDesign {
  std::vector<std::string> clipNames;
  float volume = 1;
  float pitchVariation = 0;
  std::vector<engine::AudioClipPtr> clips;  // resolved, one per name (empty when missing)
};

struct BackgroundSoundDesign {
  std::string clipName;
  float volume = 1;
  float transitionDuration = 2;  // the ambience's overlap between plays
  engine::AudioClipPtr clip;
};

class SoundDesign final : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "SoundDesign";
  static std::unique_ptr<SoundDesign> FromJson(const nlohmann::json& doc, std::string& error);

  // Looks every clip up in the bundle's audio/ folder and renders it;
  // returns the names that have none, one problem per line.
  std::string Resolve();

  // By player class name ("CarCrashedAudio", ...); absent players play nothing.
  const SoundPlayerDesign* Player(const std::string& name) const;
  const BackgroundSoundDesign& Music() const { return music; }
  const BackgroundSoundDesign& Ambience() const { return ambience; }

 private:
  std::map<std::string, SoundPlayerDesign> players;
  BackgroundSoundDesign music;
  BackgroundSoundDesign ambience;
};

}  // namespace content
