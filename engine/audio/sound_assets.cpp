#include "engine/audio/sound_assets.hpp"

namespace engine {

std::unique_ptr<SoundPatchAsset> SoundPatchAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  auto asset = std::make_unique<SoundPatchAsset>();
  if (!sound::ParsePatch(doc, asset->patch_, error)) return nullptr;
  return asset;
}

const AudioClipPtr& SoundPatchAsset::Clip() const {
  if (!clip_) {
    sound::Patch named = patch_;
    if (named.name.empty()) named.name = Name();
    clip_ = MakeClip(sound::Render(named));
  }
  return clip_;
}

std::unique_ptr<MusicScoreAsset> MusicScoreAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  auto asset = std::make_unique<MusicScoreAsset>();
  if (!sound::ParseScore(doc, asset->score_, error)) return nullptr;
  return asset;
}

const AudioClipPtr& MusicScoreAsset::Clip() const {
  if (!clip_) {
    sound::Score named = score_;
    if (named.name.empty()) named.name = Name();
    clip_ = MakeClip(sound::Render(named));
  }
  return clip_;
}

}  // namespace engine
