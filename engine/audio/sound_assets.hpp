#pragma once
// The synthesized clips as configuration assets of the bundle: a JSON file
// with "type": "SoundPatch" (one clip) or "MusicScore" (a loop of notes),
// read by Resources::LoadAll. A clip is rendered when it is baked, which the
// game spreads over its first frames (Bake with a deadline) so that the
// first frame never waits for the music; the rendering then lives as long
// as the asset.
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sound_design.hpp"
#include "engine/resources.hpp"

namespace engine {

class SynthesizedClipAsset : public Asset {
 public:
  using Clock = std::chrono::steady_clock;
  using Deadline = Clock::time_point;
  // Renders until the deadline has passed (a clip is never left half made:
  // a patch renders whole, a score note by note); true once the clip exists.
  virtual bool Bake(Deadline deadline) const = 0;
  // Bakes whatever is left at once.
  const AudioClipPtr& BakeNow() const {
    Bake(Deadline::max());
    return clip_;
  }
  // Null until baked.
  const AudioClipPtr& Clip() const { return clip_; }

 protected:
  mutable AudioClipPtr clip_;
};

class SoundPatchAsset final : public SynthesizedClipAsset {
 public:
  static constexpr const char* kTypeName = "SoundPatch";
  static std::unique_ptr<SoundPatchAsset> FromJson(const nlohmann::json& doc, std::string& error);
  const sound::Patch& Patch() const { return patch_; }
  bool Bake(Deadline deadline) const override;

 private:
  sound::Patch patch_;
};

class MusicScoreAsset final : public SynthesizedClipAsset {
 public:
  static constexpr const char* kTypeName = "MusicScore";
  static std::unique_ptr<MusicScoreAsset> FromJson(const nlohmann::json& doc, std::string& error);
  const sound::Score& Score() const { return score_; }
  bool Bake(Deadline deadline) const override;

 private:
  sound::Score score_;
  mutable std::unique_ptr<sound::ScoreRenderer> renderer_;
};

}  // namespace engine
