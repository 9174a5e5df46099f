#pragma once
// Fills the mipmap levels of an RGBA8 texture from its level 0 by drawing
// each level from the one above with one bilinear tap per texel, the same
// filter as a linear blit between the levels. Drivers that rasterise in
// software compile their own mipmap blit at the first glGenerateMipmap
// and keep it out of their shader cache, a tenth of a second at start-up;
// this program is built with the others and cached like them.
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

  bool Init(std::string& error);
  // Allocates and draws levels 1.. of `texture` (level 0 is width x height)
  // and leaves it sampling with trilinear filtering. Restores the
  // framebuffer binding to 0; changes the viewport, program and blending.
  void Generate(GLuint texture, int width, int height);

 private:
  ShaderProgram program_;
  GLint source_ = -1;
  GLuint framebuffer_ = 0, emptyVao_ = 0;
};

}  // namespace render
