/*
 * Shades solid geometry with one colour per draw, a single sun and fog that ends in the sky
 * colour. Build compiles the program and looks up its uniform locations, so it must succeed first.
 * Begin then binds the program and sets what the frame's draws share, and SetModel sets the matrix
 * and colour before each draw. SetModel binds nothing itself: it relies on the program Begin left
 * in use.
 */
#include "render/lit_shader.hpp"

namespace render {
namespace {

// Locations 0 and 1 match the position and normal attributes Mesh::Upload sets up.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  // Models carry rotation and translation only; their normals need no inverse transpose.
  vNormal = mat3(uModel) * aNormal;
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

// Half-Lambert keeps faces turned away from the sun bright, as the low-poly
// look wants. Fog is linear in the distance from the camera, measured per
// fragment: interpolated from the corners of a large ground quad it would
// be far everywhere.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uColor;
uniform vec3 uLightDirection;
uniform vec3 uSun;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float wrap = dot(n, -uLightDirection) * 0.5 + 0.5;
  vec3 lit = uColor * (uAmbient + uSun * wrap * wrap * 0.75);
  float distance = length(vWorld - uCameraPosition);
  float fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog), 1.0);
}
)";

void SetColor(GLint location, engine::Color c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

bool LitShader::Build(std::string& error) {
  if (!program_.Build("lit", kVertex, kFragment, error)) return false;
  model_ = program_.Uniform("uModel");
  viewProjection_ = program_.Uniform("uViewProjection");
  cameraPosition_ = program_.Uniform("uCameraPosition");
  color_ = program_.Uniform("uColor");
  lightDirection_ = program_.Uniform("uLightDirection");
  sun_ = program_.Uniform("uSun");
  ambient_ = program_.Uniform("uAmbient");
  fogColor_ = program_.Uniform("uFogColor");
  fogRange_ = program_.Uniform("uFogRange");
  return true;
}

void LitShader::Begin(const Camera& camera, const Lighting& lighting, float aspect) const {
  program_.Use();
  engine::Mat4 viewProjection = camera.Projection(aspect) * camera.View();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
  glUniform3f(cameraPosition_, camera.position.x, camera.position.y, camera.position.z);
  // The fragment shader uses this direction without normalising it, so it must have unit length. A
  // face turned straight to the sun then gets wrap 1 and 0.75 of the sun colour, a side-on face
  // wrap 0.5 and 0.1875.
  glUniform3f(lightDirection_, lighting.direction.x, lighting.direction.y, lighting.direction.z);
  SetColor(sun_, lighting.sun);
  SetColor(ambient_, lighting.ambient);
  SetColor(fogColor_, lighting.sky);
  // The shader divides by fogEnd − fogStart, so the two must differ. With 60 and 200, a fragment
  // 130 units away is half fog.
  glUniform2f(fogRange_, lighting.fogStart, lighting.fogEnd);
}

void LitShader::SetModel(const engine::Mat4& model, engine::Color color) const {
  glUniformMatrix4fv(model_, 1, GL_FALSE, model.m);
  SetColor(color_, color);
}

}  // namespace render
