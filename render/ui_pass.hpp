#pragma once
// Draws a UiDrawList over the frame: premultiplied-alpha blending, one
// draw call per batch, scissor for clipped batches, atlases uploaded when
// their pixels change.
#include <functional>
#include <string>
#include <unordered_map>

#include "render/gl.hpp"
#include "render/shader.hpp"
#include "render/ui_draw_list.hpp"

namespace render {

class Font;
class IconAtlas;

class UiPass {
 public:
  UiPass() = default;
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  bool Init(std::string& error);
  // targetTexture maps a render target id to its GL texture (0 if none).
  void Draw(const UiDrawList& list, int width, int height, Font* const* fonts, size_t fontCount,
            const IconAtlas& icons, const std::function<GLuint(uint64_t)>& targetTexture);

 private:
  GLuint TextureFor(UiTexture texture, Font* const* fonts, size_t fontCount, const IconAtlas& icons,
                    const std::function<GLuint(uint64_t)>& targetTexture);
  struct Uploaded {
    GLuint texture = 0;
    uint64_t version = 0;
  };
  ShaderProgram program_;
  GLint viewport_ = -1, sampler_ = -1;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  size_t capacity_ = 0;
  std::unordered_map<uint64_t, Uploaded> glyphTextures_;
  Uploaded icons_;
};

}  // namespace render
