#pragma once
// Draws a scene into the current GL context.
#include <memory>

namespace engine {
class Scene;
}

namespace render {

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // Compiles shaders and builds GPU resources; false (with a message on
  // stderr) when the context cannot support them.
  bool Init();
  // Draws one frame of the scene at this framebuffer size in pixels.
  void Render(const engine::Scene& scene, int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace render
