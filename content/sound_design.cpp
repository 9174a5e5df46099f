/*
 * Turns the design's JSON into players and background sounds, binds their clip names to bundle
 * assets and renders those assets in slices. The order is FromJson, Resolve, Bake: until Resolve
 * has run there are no assets to render, and Bake and Baked would return true with nothing done.
 * How far baking has come is kept in the assets themselves, so Bake can be called again and carry
 * on.
 */
#include "content/sound_design.hpp"

#include <cmath>

namespace content {
namespace {
// An absent key counts as success and leaves out at its default; a bad value returns false and
// ends the whole load, with only the first problem reported.
bool ReadNumber(const nlohmann::json& doc, const char* key, float low, float high, float& out, const std::string& path,
                std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < low || it->get<double>() > high) {
    error = path + "." + key + ": not a number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  }
  out = it->get<float>();
  return true;
}

bool ReadBackground(const nlohmann::json& doc, const char* key, BackgroundSoundDesign& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_object() || !it->contains("clip") || !(*it)["clip"].is_string()) {
    error = std::string(key) + ": not an object with a clip name";
    return false;
  }
  out.clipName = (*it)["clip"].get<std::string>();
  return ReadNumber(*it, "volume", 0, 1, out.volume, key, error) &&
         ReadNumber(*it, "transitionDuration", 0, 60, out.transitionDuration, key, error);
}
}  // namespace

std::unique_ptr<SoundDesign> SoundDesign::FromJson(const nlohmann::json& doc, std::string& error) {
  auto design = std::make_unique<SoundDesign>();
  auto players = doc.find("players");
  if (players == doc.end() || !players->is_object()) {
    error = "players: not an object of sound players";
    return nullptr;
  }
  for (const auto& [name, entry] : players->items()) {
    const std::string path = "players." + name;
    SoundPlayerDesign player;
    // find on a JSON value that is not an object gives end() and does not throw, so it may come
    // before the is_object test.
    auto clips = entry.find("clips");
    if (!entry.is_object() || clips == entry.end() || !clips->is_array()) {
      error = path + ": not an object with a list of clip names";
      return nullptr;
    }
    for (const nlohmann::json& clip : *clips) {
      if (!clip.is_string()) {
        error = path + ".clips: not a list of clip names";
        return nullptr;
      }
      player.clipNames.push_back(clip.get<std::string>());
    }
    if (!ReadNumber(entry, "volume", 0, 1, player.volume, path, error) ||
        !ReadNumber(entry, "pitchVariation", 0, 0.5f, player.pitchVariation, path, error))
      return nullptr;
    design->players[name] = std::move(player);
  }
  if (!ReadBackground(doc, "music", design->music, error) || !ReadBackground(doc, "ambience", design->ambience, error))
    return nullptr;
  return design;
}

std::string SoundDesign::Resolve() {
  // emplace keeps the first entry, and patches go in first: where a patch and a score share a
  // name, the patch is used.
  std::map<std::string, const engine::SynthesizedClipAsset*> clips;
  for (const engine::SoundPatchAsset* patch : engine::Resources::LoadAll<engine::SoundPatchAsset>("audio"))
    clips.emplace(patch->Name(), patch);
  for (const engine::MusicScoreAsset* score : engine::Resources::LoadAll<engine::MusicScoreAsset>("audio"))
    clips.emplace(score->Name(), score);
  std::string problems;
  auto find = [&](const std::string& name, const std::string& user) -> const engine::SynthesizedClipAsset* {
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    problems += "sound " + user + ": no clip named " + name + " in audio/\n";
    return nullptr;
  };
  for (auto& [name, player] : players) {
    // Cleared so that a second Resolve does not append; a failed lookup still adds a null, which
    // keeps assets and clipNames in step by index.
    player.assets.clear();
    for (const std::string& clip : player.clipNames) player.assets.push_back(find(clip, name));
  }
  music.asset = music.clipName.empty() ? nullptr : find(music.clipName, "music");
  ambience.asset = ambience.clipName.empty() ? nullptr : find(ambience.clipName, "ambience");
  return problems;
}

// The short effects come first, so the first crash already has its sound;
// the long loops after them.
bool SoundDesign::Bake(engine::SynthesizedClipAsset::Deadline deadline) {
  std::vector<const engine::SynthesizedClipAsset*> order;
  for (const auto& [name, player] : players) order.insert(order.end(), player.assets.begin(), player.assets.end());
  order.push_back(ambience.asset);
  order.push_back(music.asset);
  for (const engine::SynthesizedClipAsset* asset : order) {
    if (!asset || asset->Clip()) continue;
    // The time is looked at after a clip is worked on, so a call tries at least one unbaked clip
    // even when its deadline has already passed. Baked() is asked, rather than false returned,
    // because the clip just finished may have been the last.
    if (!asset->Bake(deadline) || engine::SynthesizedClipAsset::Clock::now() >= deadline) return Baked();
  }
  return true;
}

bool SoundDesign::Baked() const {
  // An empty slot never gets a clip, so it must not hold the result at false.
  for (const auto& [name, player] : players)
    for (const engine::SynthesizedClipAsset* asset : player.assets)
      if (asset && !asset->Clip()) return false;
  return (!ambience.asset || ambience.asset->Clip()) && (!music.asset || music.asset->Clip());
}

std::vector<engine::AudioClipPtr> SoundPlayerDesign::Clips() const {
  std::vector<engine::AudioClipPtr> out;
  for (const engine::SynthesizedClipAsset* asset : assets) out.push_back(asset ? asset->Clip() : nullptr);
  return out;
}

// The pointer leads into the map, so it is good only as long as the design lives.
const SoundPlayerDesign* SoundDesign::Player(const std::string& name) const {
  auto it = players.find(name);
  return it == players.end() ? nullptr : &it->second;
}

}  // namespace content
