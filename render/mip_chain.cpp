#include "render/mip_chain.hpp"

#include <algorithm>
#include <cstdio>

#include "render/shader_sources.hpp"

namespace render {
namespace {

// The base level is the level above the one drawn (see Generate), so the
// plain bilinear lookup reads it; the texel centre of the level below
// falls between four of its texels.
constexpr const char* kDownsampleFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
out vec4 fragColor;
void main() { fragColor = texture(uSource, vUv); }
)";

}  // namespace

MipChain::~MipChain() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool MipChain::Ready() {
  if (tried_) return program_.Valid();
  tried_ = true;
  std::string error;
  if (!program_.Build("downsample", shaders::PostVertex().c_str(), kDownsampleFragment, error)) {
    std::fprintf(stderr, "lanecode: %s; pictures are shown without mipmaps\n", error.c_str());
    return false;
  }
  source_ = program_.Uniform("uSource");
  glGenFramebuffers(1, &framebuffer_);
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

void MipChain::Generate(GLuint texture, int width, int height) {
  glBindTexture(GL_TEXTURE_2D, texture);
#if defined(__EMSCRIPTEN__)
  // WebGL refuses a draw into a level of the texture it samples, whatever
  // its level range says; the browser's own mipmaps are made on the GPU.
  (void)width;
  (void)height;
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  return;
#endif
  if (!Ready()) {
    glBindTexture(GL_TEXTURE_2D, 0);
    return;
  }
  // Sampling only the base level while the next one is the framebuffer's
  // attachment: no level is read and written by the same draw.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  program_.Use();
  glUniform1i(source_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(emptyVao_);
  int level = 0;
  for (int w = width, h = height; w > 1 || h > 1; ++level) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    glTexImage2D(GL_TEXTURE_2D, level + 1, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level + 1);
    glViewport(0, 0, w, h);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace render
