#pragma once
// Layers filter ray casts and overlap queries. An object's layer is
// GameObject::Layer(), a number from 0 to 31; a mask has one bit per layer.
#include <cstdint>

namespace engine {

using LayerMask = uint32_t;

inline constexpr int kDefaultLayer = 0;
// Objects on this layer are skipped by queries with the default mask; they
// still take part in triggers and contacts.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(LayerMask{1} << kIgnoreRaycastLayer);

constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0; }
constexpr bool InMask(int layer, LayerMask mask) { return (LayerBit(layer) & mask) != 0; }

// Whether a query reports trigger colliders.
enum class TriggerInteraction : uint8_t {
  UseGlobal,  // the world's QueriesHitTriggers setting (on by default)
  Ignore,
  Collide,
};

}  // namespace engine
