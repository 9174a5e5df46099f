#pragma once
// Fills the mipmap levels of an RGBA8 texture from its level 0 by drawing
// each level from the one above with one bilinear tap per texel, the same
// filter as a linear blit between the levels. Drivers that rasterise in
// software compile their own mipmap blit at the first glGenerateMipmap
// and keep it out of their shader cache, a tenth of a second at start-up;
// this program is cached like the others. It is built at the first
// Generate: the first frame shows no mipmapped picture, and the browser
// makes its mipmaps on the GPU without it.
#include <string>

#include "render/gl.hpp"
#include "render/shader.hpp"

namespace render {

class MipChain {
 public:
  MipChain() = default;
  ~MipChain();
  MipChain(const MipChain&) = delete;
  MipChain& operator=(const MipChain&) = delete;

  // Allocates and draws levels 1.. of `texture` (level 0 is width x height)
  // and leaves it sampling with trilinear filtering. Restores the
  // framebuffer binding to 0; changes the viewport, program and blending.
  // Where the program does not build (reported once on stderr) the texture
  // keeps sampling its level 0 alone.
  void Generate(GLuint texture, int width, int height);

 private:
  bool Ready();

  ShaderProgram program_;
  bool tried_ = false;
  GLint source_ = -1;
  GLuint framebuffer_ = 0, emptyVao_ = 0;
};

}  // namespace render
