#pragma once
// The interface as the renderer draws it: a list of quads in framebuffer
// pixels (origin bottom-left, y up), in draw order, cut into batches by
// texture and clip rectangle. Rounded rectangles and circles are exact
// signed-distance shapes in the fragment shader, so they stay crisp at any
// device pixel ratio. Clear() keeps the storage: a steady frame allocates
// nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.hpp"

namespace render {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  float Right() const { return x + width; }
  float Top() const { return y + height; }
  bool operator==(const UiRect&) const = default;
};
UiRect Intersect(const UiRect& a, const UiRect& b);

enum class UiTextureKind : uint8_t { None, Glyphs, Icons, Target };
struct UiTexture {
  UiTextureKind kind = UiTextureKind::None;
  uint64_t id = 0;  // glyph atlas key, or render target id
  bool operator==(const UiTexture&) const = default;
};

// Fragment modes (see the interface shader).
enum class UiMode : uint8_t { Shape = 0, Glyph = 1, Icon = 2, Picture = 3 };

struct UiVertex {
  float x, y;
  float u, v;
  uint8_t color[4];
  float localX, localY;  // pixels from the shape's centre
  float halfWidth, halfHeight;
  float radius, stroke, mode;
};

struct UiBatch {
  UiTexture texture;
  bool clipped = false;
  UiRect clip;
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
};

class UiDrawList {
 public:
  void Clear();
  // A filled (stroke 0) or outlined rectangle; radius is clamped to half
  // the shorter side, which makes a pill or a circle.
  void AddRect(const UiRect& rect, engine::Color color, float radius = 0, float stroke = 0);
  void AddCircle(engine::Vec2 centre, float radius, engine::Color color, float stroke = 0);
  // A textured quad: glyphs (coverage), icons (distance field) or pictures.
  void AddTextured(UiTexture texture, UiMode mode, const UiRect& rect, engine::Vec2 uv0, engine::Vec2 uv1,
                   engine::Color color);
  // Appends another list's quads after this one's, in their order.
  void Append(const UiDrawList& other);
  // Clips what follows to the rectangle (intersected with the current clip).
  void PushClip(const UiRect& rect);
  void PopClip();

  std::span<const UiVertex> Vertices() const { return vertices_; }
  std::span<const UiBatch> Batches() const { return batches_; }

 private:
  UiBatch& BatchFor(UiTexture texture);
  void Quad(const UiRect& rect, engine::Vec2 uv0, engine::Vec2 uv1, engine::Color color, float radius, float stroke,
            UiMode mode, UiTexture texture, float pad);

  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::vector<UiRect> clips_;
};

}  // namespace render
