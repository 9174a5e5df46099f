#pragma once
// A full-screen effect that the renderer blends over the camera's image in
// proportion to the volume's weight: 0 leaves the image untouched, 1 shows
// the effect fully. The effect's look (colour, vignette shape) belongs to the
// renderer; the game only picks the kind and drives the weight.
#include <cstdint>

#include "engine/component.hpp"

namespace engine {

enum class PostProcessEffect : uint8_t {
  WhiteFlash,     // the screen washes to white
  CrashVignette,  // a dark red rim closes in around the edges
};

class PostProcessVolume : public Behaviour<PostProcessVolume> {
 public:
  PostProcessVolume() = default;
  explicit PostProcessVolume(PostProcessEffect effect) : effect_(effect) {}

  PostProcessEffect Effect() const { return effect_; }
  void SetEffect(PostProcessEffect effect) { effect_ = effect; }
  float Weight() const { return weight_; }
  // Clamped to 0..1, so an easing that overshoots never over-drives the
  // effect.
  void SetWeight(float weight);
  // What the renderer draws: nothing from a disabled volume or one at 0.
  float EffectiveWeight() const { return IsActiveAndEnabled() ? weight_ : 0.0f; }

 private:
  PostProcessEffect effect_ = PostProcessEffect::WhiteFlash;
  float weight_ = 1;
};

}  // namespace engine
