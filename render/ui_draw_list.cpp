/*
 * Turns rectangles, circles and textured quads into one vertex list and the batches that tell how
 * to draw it. The Add calls end in Quad, which asks BatchFor for a batch that fits the texture and
 * the current clip, then appends six vertices. Batches cover the vertices back to back, so the
 * last one can grow by raising its count alone. PushClip and PopClip must pair up.
 */
#include "render/ui_draw_list.hpp"

#include <algorithm>
#include <cassert>

namespace render {
namespace {
// Adding 0.5 rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(engine::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

UiRect Intersect(const UiRect& a, const UiRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Top(), b.Top());
  // Rectangles that do not meet get size 0, not a negative one: spans 0 to 10 and 20 to 30 give x
  // 20, width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void UiDrawList::Clear() {
  vertices_.clear();
  batches_.clear();
  clips_.clear();
}

UiBatch& UiDrawList::BatchFor(UiTexture texture) {
  bool clipped = !clips_.empty();
  UiRect clip = clipped ? clips_.back() : UiRect{};
  if (!batches_.empty()) {
    UiBatch& last = batches_.back();
    // Shapes need no texture, so they join whatever batch is open.
    bool textureFits = texture.kind == UiTextureKind::None || last.texture.kind == UiTextureKind::None ||
                       last.texture == texture;
    if (textureFits && last.clipped == clipped && (!clipped || last.clip == clip)) {
      // A batch opened by shapes takes on the first real texture that joins it; the shapes are
      // unaffected because the mode travels in each vertex.
      if (texture.kind != UiTextureKind::None) last.texture = texture;
      return last;
    }
  }
  UiBatch batch;
  batch.texture = texture;
  batch.clipped = clipped;
  batch.clip = clip;
  batch.firstVertex = static_cast<uint32_t>(vertices_.size());
  batches_.push_back(batch);
  return batches_.back();
}

void UiDrawList::Quad(const UiRect& rect, engine::Vec2 uv0, engine::Vec2 uv1, engine::Color color, float radius,
                      float stroke, UiMode mode, UiTexture texture, float pad) {
  // Returning before BatchFor keeps invisible quads from opening empty batches.
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  // The reference holds only until batches_ grows; the code below appends to vertices_ alone.
  UiBatch& batch = BatchFor(texture);
  float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
  float cx = rect.x + hw, cy = rect.y + hh;
  // Shapes grow by a pixel so the anti-aliased edge is not cut off.
  float x0 = rect.x - pad, x1 = rect.Right() + pad, y0 = rect.y - pad, y1 = rect.Top() + pad;
  uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  float m = static_cast<float>(static_cast<int>(mode));
  auto vertex = [&](float x, float y, float u, float v) {
    // The local position is measured from the centre and includes the pad: a shape 10 wide has
    // halfWidth 5 and corners at -6 and 6.
    vertices_.push_back({x, y, u, v, {c[0], c[1], c[2], c[3]}, x - cx, y - cy, hw, hh, radius, stroke, m});
  };
  // Two counter-clockwise triangles: bottom-left, bottom-right, top-right, top-left.
  vertex(x0, y0, uv0.x, uv0.y);
  vertex(x1, y0, uv1.x, uv0.y);
  vertex(x1, y1, uv1.x, uv1.y);
  vertex(x0, y0, uv0.x, uv0.y);
  vertex(x1, y1, uv1.x, uv1.y);
  vertex(x0, y1, uv0.x, uv1.y);
  batch.vertexCount += 6;
}

void UiDrawList::AddRect(const UiRect& rect, engine::Color color, float radius, float stroke) {
  // A 40 by 10 rectangle asked for radius 20 gets 5.
  float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  Quad(rect, {}, {}, color, r, std::max(0.0f, stroke), UiMode::Shape, {}, 1.0f);
}

void UiDrawList::AddCircle(engine::Vec2 centre, float radius, engine::Color color, float stroke) {
  AddRect({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, color, radius, stroke);
}

void UiDrawList::AddTextured(UiTexture texture, UiMode mode, const UiRect& rect, engine::Vec2 uv0, engine::Vec2 uv1,
                             engine::Color color) {
  assert(mode != UiMode::Shape && texture.kind != UiTextureKind::None && "AddTextured: a textured mode and texture");
  // No pad here, since the uv range would be stretched over the larger quad.
  Quad(rect, uv0, uv1, color, 0, 0, mode, texture, 0.0f);
}

void UiDrawList::Append(const UiDrawList& other) {
  auto offset = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  for (UiBatch batch : other.batches_) {
    // Batches index their own list's vertices, so they shift by what was here before. They keep
    // the clip they were recorded with; this list's current clip is not applied.
    batch.firstVertex += offset;
    batches_.push_back(batch);
  }
}

void UiDrawList::PushClip(const UiRect& rect) {
  // Each entry is already cut by those below it, so back() alone is the full clip and popping
  // restores the outer one.
  clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void UiDrawList::PopClip() {
  assert(!clips_.empty() && "UiDrawList::PopClip without PushClip");
  clips_.pop_back();
}

}  // namespace render
