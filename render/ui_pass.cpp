#include "render/ui_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/font.hpp"
#include "render/icons.hpp"
#include "render/shader_sources.hpp"

namespace render {
namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

GLuint MakeR8(int width, int height, const uint8_t* pixels, GLuint existing) {
  GLuint t = existing;
  if (!t) glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// The interface's vertex layout on `vbo`, recorded in `vao`; leaves both bound.
void MakeVertexArray(GLuint& vao, GLuint& vbo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, localX)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, radius)));
}

}  // namespace

UiPass::~UiPass() {
  for (auto& [key, up] : glyphTextures_) glDeleteTextures(1, &up.texture);
  if (icons_.texture) glDeleteTextures(1, &icons_.texture);
  if (white_) glDeleteTextures(1, &white_);
  if (coverage_) glDeleteTextures(1, &coverage_);
  for (GLuint buffer : {vbo_, skyVbo_})
    if (buffer) glDeleteBuffers(1, &buffer);
  for (GLuint array : {vao_, skyVao_})
    if (array) glDeleteVertexArrays(1, &array);
}

bool UiPass::Init(std::string& error) {
  if (!program_.Build("ui", shaders::UiVertex().c_str(), shaders::UiFragment().c_str(), error)) return false;
  viewport_ = program_.Uniform("uViewport");
  sampler_ = program_.Uniform("uTexture");
  MakeVertexArray(vao_, vbo_);
  // The sky's own buffer: the interface's is rewritten later in the frame.
  MakeVertexArray(skyVao_, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(3 * sizeof(UiVertex)), nullptr, GL_DYNAMIC_DRAW);
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  const uint8_t none = 0;
  coverage_ = MakeR8(1, 1, &none, 0);
  return true;
}

GLuint UiPass::TextureFor(UiTexture texture, Font* const* fonts, size_t fontCount, const IconAtlas& icons,
                          const std::function<GLuint(uint64_t)>& targetTexture) {
  switch (texture.kind) {
    case UiTextureKind::None: return white_;
    case UiTextureKind::Icons:
      if (!icons_.texture && icons.Baked())
        icons_.texture = MakeR8(icons.Width(), icons.Height(), icons.Pixels().data(), 0);
      return icons_.texture ? icons_.texture : white_;
    case UiTextureKind::Glyphs:
      for (size_t i = 0; i < fontCount; ++i) {
        const Font::Atlas* atlas = fonts[i] ? fonts[i]->AtlasById(texture.id) : nullptr;
        if (!atlas) continue;
        Uploaded& up = glyphTextures_[texture.id];
        if (up.version != atlas->version || !up.texture) {
          up.texture = MakeR8(atlas->width, atlas->height, atlas->pixels.data(), up.texture);
          up.version = atlas->version;
        }
        return up.texture;
      }
      return white_;
    case UiTextureKind::Target: {
      GLuint t = targetTexture ? targetTexture(texture.id) : 0;
      return t ? t : white_;
    }
  }
  return white_;
}

void UiPass::DrawSky(engine::Color top, engine::Color horizon) {
  // One triangle past the viewport's corners in a unit viewport: clip space
  // from -1 to 3, vUv.y 0 at the bottom edge and 1 at the top.
  UiVertex corners[3] = {};
  const float xs[3] = {0, 2, 0}, ys[3] = {0, 0, 2};
  for (int i = 0; i < 3; ++i) {
    UiVertex& v = corners[i];
    v.x = v.u = xs[i];
    v.y = v.v = ys[i];
    v.localX = top.r;
    v.localY = top.g;
    v.halfWidth = top.b;
    v.halfHeight = horizon.r;
    v.radius = horizon.g;
    v.stroke = horizon.b;
    v.mode = static_cast<float>(static_cast<int>(UiMode::Sky));
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  // The interface's blend state with an opaque colour: the sky replaces
  // what is below it, and the driver reuses the interface's compiled state.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(viewport_, 1.0f, 1.0f);
  glUniform1i(sampler_, 0);
  glActiveTexture(GL_TEXTURE0);
  // Not sampled: bound so that the draw state is the one of the glyphs'
  // atlases, which the interface draws with first.
  glBindTexture(GL_TEXTURE_2D, coverage_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(corners)), corners);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void UiPass::Draw(const UiDrawList& list, int width, int height, Font* const* fonts, size_t fontCount,
                  const IconAtlas& icons, const std::function<GLuint(uint64_t)>& targetTexture) {
  auto vertices = list.Vertices();
  if (vertices.empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(viewport_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(sampler_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = vertices.size() * sizeof(UiVertex);
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  for (const UiBatch& batch : list.Batches()) {
    if (batch.vertexCount == 0) continue;
    if (batch.clipped) {
      if (batch.clip.width <= 0 || batch.clip.height <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(batch.clip.x)), static_cast<GLint>(std::floor(batch.clip.y)),
                static_cast<GLsizei>(std::ceil(batch.clip.width)), static_cast<GLsizei>(std::ceil(batch.clip.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture, fonts, fontCount, icons, targetTexture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace render
