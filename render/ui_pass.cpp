/*
 * Uploads the vertices of a draw list to one streaming buffer and issues its batches in order.
 * Init must succeed before Draw, since it builds the program, the vertex layout and a white
 * fallback texture. For each visible batch Draw sets the scissor and asks TextureFor for a GL
 * texture, which uploads icon and glyph atlases on first use and keeps them for later frames. All
 * of it, destruction included, needs the GL context current.
 */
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

// Passing an existing texture refills it under the same name, and its size may change; 0 creates a
// new one.
GLuint MakeR8(int width, int height, const uint8_t* pixels, GLuint existing) {
  GLuint t = existing;
  if (!t) glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows are packed without padding; the default alignment of 4 would skew atlases whose width is
  // not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  // The default minifying filter expects mipmaps, and without them the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

UiPass::~UiPass() {
  for (auto& [key, up] : glyphTextures_) glDeleteTextures(1, &up.texture);
  if (icons_.texture) glDeleteTextures(1, &icons_.texture);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiPass::Init(std::string& error) {
  // A failed build returns before any buffer or texture is made; the destructor skips ids that are
  // still 0.
  if (!program_.Build("ui", shaders::UiVertex().c_str(), shaders::UiFragment().c_str(), error)) return false;
  viewport_ = program_.Uniform("uViewport");
  sampler_ = program_.Uniform("uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array records the attribute pointers together with the buffer bound at each call,
  // so vbo_ must be bound before them.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  // Normalized, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  // One four-float attribute spans localX, localY, halfWidth and halfHeight, and the next spans
  // radius, stroke and mode. These fields must stay adjacent and in this order in UiVertex.
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, localX)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, radius)));
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

GLuint UiPass::TextureFor(UiTexture texture, Font* const* fonts, size_t fontCount, const IconAtlas& icons,
                          const std::function<GLuint(uint64_t)>& targetTexture) {
  switch (texture.kind) {
    case UiTextureKind::None: return white_;
    case UiTextureKind::Icons:
      // Icons are uploaded once. Until they are baked the white texture stands in, and each later
      // call tries again.
      if (!icons_.texture && icons.Baked())
        icons_.texture = MakeR8(icons.Width(), icons.Height(), icons.Pixels().data(), 0);
      return icons_.texture ? icons_.texture : white_;
    case UiTextureKind::Glyphs:
      for (size_t i = 0; i < fontCount; ++i) {
        // The first font that knows the atlas id supplies it; null entries are passed over.
        const Font::Atlas* atlas = fonts[i] ? fonts[i]->AtlasById(texture.id) : nullptr;
        if (!atlas) continue;
        Uploaded& up = glyphTextures_[texture.id];
        // A new entry has texture 0, which forces the first upload even if the atlas version is 0
        // too.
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

void UiPass::Draw(const UiDrawList& list, int width, int height, Font* const* fonts, size_t fontCount,
                  const IconAtlas& icons, const std::function<GLuint(uint64_t)>& targetTexture) {
  auto vertices = list.Vertices();
  // An empty list returns before any GL state is touched.
  if (vertices.empty()) return;
  glViewport(0, 0, width, height);
  // Quads overlap in list order, later ones on top, so depth must not decide.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(viewport_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(sampler_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The vertex array does not restore the GL_ARRAY_BUFFER binding, which the uploads below need.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = vertices.size() * sizeof(UiVertex);
  if (bytes > capacity_) {
    // At least doubling keeps reallocations rare: from 1000 bytes, a need of 1100 gives 2000 and a
    // need of 5000 gives 5000. The buffer never shrinks.
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
  for (const UiBatch& batch : list.Batches()) {
    if (batch.vertexCount == 0) continue;
    if (batch.clipped) {
      // Clips that do not overlap leave an empty rectangle, so nothing of the batch could show.
      if (batch.clip.width <= 0 || batch.clip.height <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(batch.clip.x)), static_cast<GLint>(std::floor(batch.clip.y)),
                static_cast<GLsizei>(std::ceil(batch.clip.width)), static_cast<GLsizei>(std::ceil(batch.clip.height)));
    } else {
      // An earlier clipped batch may have left the scissor on.
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture, fonts, fontCount, icons, targetTexture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
  }
  // Depth testing and face culling stay off, and the viewport stays changed; whatever draws next
  // must set what it needs.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace render
