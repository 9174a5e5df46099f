#pragma once
// Plays and stops, as one, every animation on its object and below it
// (inactive ones included, in hierarchy order), never itself.
#include <vector>

#include "engine/handle.hpp"
#include "ui/panels/ui_animation.hpp"

class UICompositeAnimation : public engine::Behaviour<UICompositeAnimation, UIAnimation> {
 public:
  void Play() override;
  void Stop() override;
  size_t AnimationCount() const { return animations.size(); }

 protected:
  void Awake() override;

 private:
  std::vector<engine::Handle<UIAnimation>> animations;
};
