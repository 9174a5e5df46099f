#include "render/renderer.hpp"

#include <cstdio>
#include <string>

#include "render/camera.hpp"
#include "render/gl.hpp"
#include "render/lighting.hpp"
#include "render/lit_shader.hpp"
#include "render/test_scene.hpp"

namespace render {

struct Renderer::Impl {
  LitShader lit;
  Camera camera;
  Lighting lighting;
  TestScene testScene;
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init() {
  std::string error;
  if (!impl_->lit.Build(error)) {
    std::fprintf(stderr, "lanecode: %s\n", error.c_str());
    return false;
  }
  impl_->testScene.Build();
  return true;
}

// The scene's own objects are not drawn yet: every frame shows the test scene.
void Renderer::Render(const engine::Scene&, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const Lighting& light = impl_->lighting;
  glViewport(0, 0, width, height);
  glClearColor(light.sky.r, light.sky.g, light.sky.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  impl_->lit.Begin(impl_->camera, light, aspect);
  impl_->testScene.Draw(impl_->lit);
  glBindVertexArray(0);
}

}  // namespace render
