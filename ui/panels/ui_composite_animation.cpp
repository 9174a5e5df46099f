#include "ui/panels/ui_composite_animation.hpp"

#include "engine/game_object.hpp"

void UICompositeAnimation::Awake() {
  std::vector<UIAnimation*> found;
  gameObject().GetComponentsInChildren(found, true);
  animations.clear();
  for (UIAnimation* animation : found)
    if (animation != this) animations.emplace_back(animation);
}

// The composite's own isPlaying is left alone: it has no state of its own.
void UICompositeAnimation::Play() {
  for (const auto& animation : animations)
    if (UIAnimation* a = animation.Get()) a->Play();
}

void UICompositeAnimation::Stop() {
  for (const auto& animation : animations)
    if (UIAnimation* a = animation.Get()) a->Stop();
}
