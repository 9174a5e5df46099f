#pragma once
// The multisampled picture a frame is drawn into when the window's own
// framebuffer has no samples: colour and depth renderbuffers, resolved into
// the window at the end of the frame. Windows are opened without samples
// because a multisampled window is slow to open on some drivers (software
// ones take over a tenth of a second); the samples come from here instead.
#include "render/gl.hpp"

namespace render {

class ScreenBuffer {
 public:
  ScreenBuffer() = default;
  ~ScreenBuffer();
  ScreenBuffer(const ScreenBuffer&) = delete;
  ScreenBuffer& operator=(const ScreenBuffer&) = delete;

  // (Re)creates the buffers for this size; false when the driver refuses
  // them (the frame is then drawn into the window directly).
  bool Ensure(int width, int height, int samples);
  GLuint Framebuffer() const { return framebuffer_; }
  // Resolves the picture into the window's framebuffer, which stays bound.
  void Resolve() const;

 private:
  void Release();
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  bool refused_ = false;  // for the size and samples above
};

}  // namespace render
