/*
 * Asserts that the slot exists and returns a reference into the renderer's own list, which holds
 * only until SetMaterials replaces it.
 */
#include "engine/graphics/mesh_renderer.hpp"

#include <cassert>

namespace engine {

Material& MeshRenderer::GetMaterial(size_t slot) {
  assert(slot < materials_.size() && "MeshRenderer::GetMaterial: no such material slot");
  return materials_[slot];
}

const Material& MeshRenderer::GetMaterial(size_t slot) const {
  assert(slot < materials_.size() && "MeshRenderer::GetMaterial: no such material slot");
  return materials_[slot];
}

}  // namespace engine
