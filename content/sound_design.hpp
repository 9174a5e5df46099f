#pragma once
// Which clips the sound players, the music and the ambience play, at what
// volume and pitch variation: the asset "SoundDesign" (assets/audio/
// SoundPlayers.json). Clips are named by their assets: a "SoundPatch" or a
// "MusicScore" of the bundle's audio/ folder. Resolving finds them (a name
// without a clip is reported and leaves its slot empty: the player plays
// nothing for it); baking renders them, a little per call, the effects
// first and the music last.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sound_assets.hpp"
#include "engine/resources.hpp"

namespace content {

struct SoundPlayerDesign {
  std::vector<std::string> clipNames;
  float volume = 1;
  float pitchVariation = 0;
  std::vector<const engine::SynthesizedClipAsset*> assets;  // resolved, one per name (null when missing)
  // The clips baked so far, one per name (null until baked or when missing).
  std::vector<engine::AudioClipPtr> Clips() const;
};

struct BackgroundSoundDesign {
  std::string clipName;
  float volume = 1;
  float transitionDuration = 2;  // the ambience's overlap between plays
  const engine::SynthesizedClipAsset* asset = nullptr;
  engine::AudioClipPtr Clip() const { return asset ? asset->Clip() : nullptr; }
};

class SoundDesign final : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "SoundDesign";
  static std::unique_ptr<SoundDesign> FromJson(const nlohmann::json& doc, std::string& error);

  // Looks every clip up in the bundle's audio/ folder; returns the names
  // that have none, one problem per line.
  std::string Resolve();
  // Renders clips until the deadline has passed; true once all are baked.
  bool Bake(engine::SynthesizedClipAsset::Deadline deadline);
  bool BakeAll() { return Bake(engine::SynthesizedClipAsset::Deadline::max()); }
  bool Baked() const;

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
