#pragma once
// A framebuffer with a colour texture (RGBA8) and an optional depth buffer,
// resized on demand: the crash pass's scene picture and render targets.
#include "render/gl.hpp"

namespace render {

class Offscreen {
 public:
  Offscreen() = default;
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  // (Re)creates the buffers when the size or depth changes; false when the
  // driver refuses the framebuffer.
  bool Ensure(int width, int height, int depthBits);
  void Bind() const;
  GLuint Texture() const { return texture_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();
  GLuint framebuffer_ = 0, texture_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, depthBits_ = -1;
};

}  // namespace render
