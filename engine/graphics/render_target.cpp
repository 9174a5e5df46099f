/*
 * Ties a texture id to the object's lifetime: construction draws a fresh one from a shared
 * counter, and destruction asks the current graphics device, if there is one, to release it.
 */
#include "engine/graphics/render_target.hpp"

#include "engine/graphics/graphics_device.hpp"

#include <atomic>
#include <cassert>

namespace engine {

RenderTarget::RenderTarget(int width, int height, int depthBits)
    : width_(width), height_(height), depthBits_(depthBits) {
  assert(width > 0 && height > 0 && "RenderTarget: the size must be positive");
  assert((depthBits == 0 || depthBits == 16 || depthBits == 24) && "RenderTarget: depth of 0, 16 or 24 bits");
  id_ = NewTextureId();
}

RenderTarget::~RenderTarget() {
  if (GraphicsDevice* device = GraphicsDevice::Current()) device->Release(id_);
}

uint32_t NewTextureId() {
  // Atomic, so concurrent callers get different ids; counting starts at 1.
  static std::atomic<uint32_t> next{1};
  return next++;
}

}  // namespace engine
