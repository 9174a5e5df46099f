/*
 * Keeps a multisampled framebuffer matched to the requested size and sample count, and copies its
 * colour into the default framebuffer. Ensure must return true before a frame is drawn into it and
 * Resolve is called.
 */
#include "render/screen_buffer.hpp"

namespace render {

ScreenBuffer::~ScreenBuffer() { Release(); }

void ScreenBuffer::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second call harmless. The size and samples stay, so Ensure can still
  // recognise a refused request.
  framebuffer_ = color_ = depth_ = 0;
}

bool ScreenBuffer::Ensure(int width, int height, int samples) {
  // An unchanged request gets the earlier answer, so a refused size is not tried again every
  // frame.
  if (width == width_ && height == height_ && samples == samples_) return framebuffer_ != 0 && !refused_;
  Release();
  width_ = width;
  height_ = height;
  samples_ = samples;
  refused_ = true;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  refused_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (refused_) Release();
  return !refused_;
}

void ScreenBuffer::Resolve() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Source and target rectangles match because a multisampled blit may not scale. Depth is not
  // copied.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace render
