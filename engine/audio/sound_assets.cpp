/*
 * Parses patch and score descriptions from JSON and turns each into a clip on its first complete
 * bake, which later bakes reuse. A patch renders in one go, while a score keeps its renderer
 * between calls until the loop is done. A failed parse returns null.
 */
#include "engine/audio/sound_assets.hpp"

namespace engine {

std::unique_ptr<SoundPatchAsset> SoundPatchAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  auto asset = std::make_unique<SoundPatchAsset>();
  if (!sound::ParsePatch(doc, asset->patch_, error)) return nullptr;
  return asset;
}

bool SoundPatchAsset::Bake(Deadline) const {
  if (!clip_) {
    sound::Patch named = patch_;
    if (named.name.empty()) named.name = Name();
    clip_ = MakeClip(sound::Render(named));
  }
  return true;
}

std::unique_ptr<MusicScoreAsset> MusicScoreAsset::FromJson(const nlohmann::json& doc, std::string& error) {
  auto asset = std::make_unique<MusicScoreAsset>();
  if (!sound::ParseScore(doc, asset->score_, error)) return nullptr;
  return asset;
}

bool MusicScoreAsset::Bake(Deadline deadline) const {
  if (clip_) return true;
  if (!renderer_) {
    sound::Score named = score_;
    if (named.name.empty()) named.name = Name();
    renderer_ = std::make_unique<sound::ScoreRenderer>(std::move(named));
  }
  if (!renderer_->Step(deadline)) return false;
  clip_ = MakeClip(renderer_->Take());
  // The clip stands alone now, so the cached notes can go.
  renderer_.reset();
  return true;
}

}  // namespace engine
