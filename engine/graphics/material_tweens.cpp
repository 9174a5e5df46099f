/*
 * Builds colour tweens that look the property up by name once, then read and write it by index on
 * each step.
 */
#include "engine/graphics/material_tweens.hpp"

#include "engine/tween/tweens.hpp"

namespace engine::Tweens {

TweenHandle MaterialColor(MeshRenderer& renderer, size_t slot, std::string_view property, Color to, float duration) {
  MeshRenderer* r = &renderer;
  // The lambdas keep slot and index rather than a Material reference, which would dangle once
  // SetMaterials replaces the list; a replacement must still have a property at this index.
  int index = renderer.GetMaterial(slot).PropertyIndex(property);
  return To([r, slot, index] { return r->GetMaterial(slot).ColorAt(index); },
            [r, slot, index](Color c) { r->GetMaterial(slot).SetColorAt(index, c); }, to, duration)
      .SetTarget(renderer);
}

TweenHandle MaterialFade(MeshRenderer& renderer, size_t slot, std::string_view property, float alpha, float duration) {
  MeshRenderer* r = &renderer;
  int index = renderer.GetMaterial(slot).PropertyIndex(property);
  return ToAlpha([r, slot, index] { return r->GetMaterial(slot).ColorAt(index); },
                 [r, slot, index](Color c) { r->GetMaterial(slot).SetColorAt(index, c); }, alpha, duration)
      .SetTarget(renderer);
}

}  // namespace engine::Tweens
