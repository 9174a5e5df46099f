/*
 * Owns a framebuffer with its colour texture and optional depth buffer. Ensure must succeed before
 * Bind or Texture is of use, and it rebuilds everything through Release when the size or depth
 * request changes, so a texture name taken earlier is then no longer valid.
 */
#include "render/offscreen.hpp"

namespace render {

Offscreen::~Offscreen() { Release(); }

void Offscreen::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = texture_ = depth_ = 0;
  width_ = height_ = 0;
  depthBits_ = -1;
}

bool Offscreen::Ensure(int width, int height, int depthBits) {
  if (framebuffer_ && width == width_ && height == height_ && depthBits == depthBits_) return true;
  Release();
  glGenFramebuffers(1, &framebuffer_);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 exists here, and GL's default minifying filter expects mipmaps, without which the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  if (depthBits > 0) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Requests of 24 bits or more get 24, and 1 to 23 get 16.
    glRenderbufferStorage(GL_RENDERBUFFER, depthBits >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                          height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // A rebuild leaves framebuffer 0 bound, whatever was bound before, so callers bind their own
  // target afterwards.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Clearing the state makes the next Ensure try again.
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  depthBits_ = depthBits;
  return true;
}

void Offscreen::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

}  // namespace render
