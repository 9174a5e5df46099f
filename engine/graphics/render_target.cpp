#include "engine/graphics/render_target.hpp"

#include <atomic>
#include <cassert>

namespace engine {

RenderTarget::RenderTarget(int width, int height, int depthBits)
    : width_(width), height_(height), depthBits_(depthBits) {
  assert(width > 0 && height > 0 && "RenderTarget: the size must be positive");
  assert((depthBits == 0 || depthBits == 16 || depthBits == 24) && "RenderTarget: depth of 0, 16 or 24 bits");
  static std::atomic<uint64_t> next{1};
  id_ = next++;
}

}  // namespace engine
