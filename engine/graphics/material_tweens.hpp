#pragma once
// Tween shortcuts for a named colour property of a renderer's material,
// bound to the renderer component so they stop once it is destroyed. They
// run on the frame clock unless SetUpdate names another.
#include <cstddef>
#include <string_view>

#include "engine/graphics/mesh_renderer.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine::Tweens {

// slot < renderer.MaterialCount(); a missing property is added, transparent black.
TweenHandle MaterialColor(MeshRenderer& renderer, size_t slot, std::string_view property, Color to, float duration);
// Only the alpha moves; the other channels are read on every step.
TweenHandle MaterialFade(MeshRenderer& renderer, size_t slot, std::string_view property, float alpha, float duration);

}  // namespace engine::Tweens
