/*
 * Tests bounding boxes against the six planes of a view. Local bounds pass through TransformBounds
 * and then CurvedBounds, which needs world z, before Frustum::Intersects compares them with the
 * planes from FromMatrix.
 */
#include "render/frustum.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/curved_world.hpp"

namespace render {

using engine::MeshBounds;
using engine::Vec3;

Frustum Frustum::FromMatrix(const engine::Mat4& mat) {
  // Rows of the column-major matrix; plane = row3 ± row{0,1,2}.
  auto row = [&](int r) { return std::array<float, 4>{mat.m[r], mat.m[4 + r], mat.m[8 + r], mat.m[12 + r]}; };
  auto r3 = row(3);
  Frustum f;
  int k = 0;
  for (int r = 0; r < 3; ++r) {
    auto rr = row(r);
    for (float sign : {1.0f, -1.0f}) {
      // Clip space keeps -w ≤ x ≤ w, so row3 + row0 and row3 - row0 are both non-negative inside;
      // y and z work alike.
      Vec3 n{r3[0] + sign * rr[0], r3[1] + sign * rr[1], r3[2] + sign * rr[2]};
      float d = r3[3] + sign * rr[3];
      float len = n.Length();
      // Scaling d with the normal makes the plane test a distance; a zero normal is left
      // undivided.
      if (len > 0) {
        n = n / len;
        d /= len;
      }
      f.planes[k++] = {n, d};
    }
  }
  return f;
}

bool Frustum::Intersects(const MeshBounds& box) const {
  for (const Plane& p : planes) {
    // The corner furthest along the plane's normal.
    Vec3 v{p.normal.x >= 0 ? box.max.x : box.min.x, p.normal.y >= 0 ? box.max.y : box.min.y,
           p.normal.z >= 0 ? box.max.z : box.min.z};
    // If even this corner is behind the plane, the whole box is. A box outside near a frustum
    // corner can still pass, which costs a draw but hides nothing.
    if (engine::Dot(p.normal, v) + p.d < 0) return false;
  }
  return true;
}

MeshBounds TransformBounds(const MeshBounds& local, const engine::Mat4& model) {
  MeshBounds out;
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: 5 is max x, min y, max z.
    Vec3 c{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
           (i & 4) ? local.max.z : local.min.z};
    Vec3 w = model.MultiplyPoint(c);
    if (first) {
      out.min = out.max = w;
      first = false;
    }
    out.min = {std::min(out.min.x, w.x), std::min(out.min.y, w.y), std::min(out.min.z, w.z)};
    out.max = {std::max(out.max.x, w.x), std::max(out.max.y, w.y), std::max(out.max.z, w.z)};
  }
  return out;
}

MeshBounds CurvedBounds(const MeshBounds& world) {
  float minDrop = 0, maxDrop = 0;
  CurveDropRange(world.min.z, world.max.z, minDrop, maxDrop);
  MeshBounds out = world;
  // The bottom takes the largest drop and the top the smallest: z from -10 to 30 drops by 0 to 9,
  // so y 0..2 becomes -9..2.
  out.min.y -= maxDrop;
  out.max.y -= minDrop;
  return out;
}

}  // namespace render
