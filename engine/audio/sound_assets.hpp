#pragma once
// The synthesized clips as configuration assets of the bundle: a JSON file
// with "type": "SoundPatch" (one clip) or "MusicScore" (a loop of notes),
// read by Resources::LoadAll and rendered once, on the first request for
// the clip; the rendering then lives as long as the asset.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sound_design.hpp"
#include "engine/resources.hpp"

namespace engine {

class SoundPatchAsset final : public Asset {
 public:
  static constexpr const char* kTypeName = "SoundPatch";
  static std::unique_ptr<SoundPatchAsset> FromJson(const nlohmann::json& doc, std::string& error);
  const sound::Patch& Patch() const { return patch_; }
  const AudioClipPtr& Clip() const;

 private:
  sound::Patch patch_;
  mutable AudioClipPtr clip_;
};

class MusicScoreAsset final : public Asset {
 public:
  static constexpr const char* kTypeName = "MusicScore";
  static std::unique_ptr<MusicScoreAsset> FromJson(const nlohmann::json& doc, std::string& error);
  const sound::Score& Score() const { return score_; }
  const AudioClipPtr& Clip() const;

 private:
  sound::Score score_;
  mutable AudioClipPtr clip_;
};

}  // namespace engine
