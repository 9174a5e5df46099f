#pragma once
// An offscreen picture that a camera renders into (car pictures for the
// collection screen). The GPU side belongs to the graphics device; this
// object only describes the picture and keeps what was read back.
#include <cstdint>
#include <vector>

namespace engine {

class RenderTarget {
 public:
  // width, height > 0; depthBits 0, 16 or 24.
  RenderTarget(int width, int height, int depthBits = 24);
  // Frees the GPU side on the current graphics device, if any.
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int DepthBits() const { return depthBits_; }
  // Unique for the life of the process: the device keys its GPU objects by
  // it, and a Sprite with this texture id shows the target's picture.
  uint32_t Id() const { return id_; }

 private:
  int width_;
  int height_;
  int depthBits_;
  uint32_t id_;
};

}  // namespace engine
