#pragma once
// A 2D affine map, the planar part of a transform: p' = (a·x + c·y + tx,
// b·x + d·y + ty). Maps an interface element's own frame to screen pixels.
#include <array>
#include <cmath>

#include "engine/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // The x-y part of a column-major matrix (depth is dropped).
  static Affine2 FromMat4(const Mat4& m) { return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]}; }
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr float Determinant() const { return a * d - b * c; }
  // False for a degenerate map (an element scaled to nothing).
  bool Invert(Affine2& out) const {
    float det = Determinant();
    if (!(std::fabs(det) > 1e-12f)) return false;
    float inv = 1.0f / det;
    out = {d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
  }
  // Pixels per unit of the own frame (geometric mean of both axes).
  float PixelScale() const { return std::sqrt(std::fabs(Determinant())); }
  // True when axis-aligned rectangles stay axis-aligned and unmirrored.
  constexpr bool IsAxisAligned() const { return b == 0 && c == 0 && a > 0 && d > 0; }

  // Corners in the order lower-left, upper-left, upper-right, lower-right.
  std::array<Vec2, 4> Corners(const Rect& r) const {
    return {Apply(r.Min()), Apply({r.x, r.y + r.height}), Apply(r.Max()), Apply({r.x + r.width, r.y})};
  }
  // Axis-aligned bounds of the mapped rectangle.
  Rect Bounds(const Rect& r) const {
    auto p = Corners(r);
    Vec2 lo = p[0], hi = p[0];
    for (const Vec2& q : p) {
      lo = {q.x < lo.x ? q.x : lo.x, q.y < lo.y ? q.y : lo.y};
      hi = {q.x > hi.x ? q.x : hi.x, q.y > hi.y ? q.y : hi.y};
    }
    return Rect::FromMinMax(lo, hi);
  }
};

}  // namespace engine
