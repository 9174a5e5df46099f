#pragma once
// The lit, fogged shader of solid low-poly geometry (one colour per draw).
#include <string>

#include "engine/math.hpp"
#include "render/camera.hpp"
#include "render/lighting.hpp"
#include "render/shader.hpp"

namespace render {

class LitShader {
 public:
  bool Build(std::string& error);
  // Binds the program with the frame's camera and light.
  void Begin(const Camera& camera, const Lighting& lighting, float aspect) const;
  void SetModel(const engine::Mat4& model, engine::Color color) const;

 private:
  ShaderProgram program_;
  GLint model_ = -1, viewProjection_ = -1, cameraPosition_ = -1, color_ = -1;
  GLint lightDirection_ = -1, sun_ = -1, ambient_ = -1, fogColor_ = -1, fogRange_ = -1;
};

}  // namespace render
