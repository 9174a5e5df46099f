/*
 * Reduces a rotated box to an upright one that keeps only its yaw, and answers nearest-point,
 * overlap and contact questions about such boxes. Since these boxes all share the vertical axis,
 * each test splits into a height interval and a rectangle on the ground plane, which the Flat
 * helpers handle. For a contact, the depths along the separating axes give the normal, one
 * footprint clipped against the other gives the corners, and the polygon's centroid gives the
 * middle. Nothing is kept between calls.
 */
#include "engine/physics/yaw_box.hpp"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// A point or direction on the ground plane (world x and z).
struct Flat {
  float x = 0, z = 0;
};
Flat operator+(Flat a, Flat b) { return {a.x + b.x, a.z + b.z}; }
Flat operator-(Flat a, Flat b) { return {a.x - b.x, a.z - b.z}; }
Flat operator*(Flat a, float s) { return {a.x * s, a.z * s}; }
float DotFlat(Flat a, Flat b) { return a.x * b.x + a.z * b.z; }
float CrossFlat(Flat a, Flat b) { return a.x * b.z - a.z * b.x; }

Flat FlatRight(const YawBox& b) { return {b.cos, -b.sin}; }
Flat FlatForward(const YawBox& b) { return {b.sin, b.cos}; }
Flat FlatCenter(const YawBox& b) { return {b.center.x, b.center.z}; }


// Radius of the box's footprint projected on a unit ground axis.
float FlatRadius(const YawBox& b, Flat axis) {
  // With half sizes 1 and 2 and an axis at 45 degrees to both sides, this gives (1 + 2) * 0.707,
  // about 2.12.
  return b.half.x * std::fabs(DotFlat(FlatRight(b), axis)) + b.half.z * std::fabs(DotFlat(FlatForward(b), axis));
}

// Keeps the part of a polygon on the inner side of dot(p, n) <= limit.
int ClipPolygon(const Flat* in, int count, Flat n, float limit, Flat* out) {
  constexpr float kSlack = 1e-5f;  // keeps the shared edge of boxes that only touch
  int written = 0;
  for (int i = 0; i < count; ++i) {
    Flat a = in[i], b = in[(i + 1) % count];
    float da = DotFlat(a, n) - limit, db = DotFlat(b, n) - limit;
    bool ina = da <= kSlack, inb = db <= kSlack;
    if (ina) out[written++] = a;
    if (ina != inb) {
      // Exactly one end is within the slack, so da and db differ and the division is defined. With
      // da = -1 and db = 3, t is 0.25, a quarter of the way from a to b.
      float t = da / (da - db);
      out[written++] = a + (b - a) * t;
    }
  }
  return written;
}

// The overlap of a's footprint with b's: up to 8 corners in order.
int FootprintOverlap(const YawBox& a, const YawBox& b, Flat (&poly)[8]) {
  // The corners go round the rectangle in order, because ClipPolygon treats neighbouring entries
  // as edges.
  Flat ca = FlatCenter(a), ra = FlatRight(a) * a.half.x, fa = FlatForward(a) * a.half.z;
  // Each of the four clips can add one corner net to a convex polygon, so 4 + 4 = 8 fits both
  // buffers.
  Flat bufA[8] = {ca - ra - fa, ca + ra - fa, ca + ra + fa, ca - ra + fa};
  Flat bufB[8];
  Flat* in = bufA;
  Flat* out = bufB;
  int count = 4;
  Flat cb = FlatCenter(b);
  const Flat axes[2] = {FlatRight(b), FlatForward(b)};
  const float halves[2] = {b.half.x, b.half.z};
  for (int k = 0; k < 2 && count > 0; ++k) {
    float mid = DotFlat(cb, axes[k]);
    count = ClipPolygon(in, count, axes[k], mid + halves[k], out);
    std::swap(in, out);
    // The lower side is the same test with the axis negated: for mid 3 and half 1, the first clip
    // keeps values up to 4 and this one those from 2.
    count = ClipPolygon(in, count, axes[k] * -1.0f, -(mid - halves[k]), out);
    std::swap(in, out);
  }
  // Drop repeated corners (boxes that only touch leave a flat polygon).
  int unique = 0;
  for (int i = 0; i < count; ++i) {
    bool repeated = false;
    for (int j = 0; j < unique && !repeated; ++j)
      repeated = std::fabs(in[i].x - poly[j].x) < 1e-4f && std::fabs(in[i].z - poly[j].z) < 1e-4f;
    if (!repeated && unique < 8) poly[unique++] = in[i];
  }
  return unique;
}

// Needs count > 0. Working relative to the mean keeps the products small, and the sign of the
// winding cancels out in the final division.
Flat PolygonMiddle(const Flat* poly, int count) {
  Flat mean{};
  for (int i = 0; i < count; ++i) mean = mean + poly[i];
  mean = mean * (1.0f / static_cast<float>(count));
  float area = 0;
  Flat weighted{};
  for (int i = 0; i < count; ++i) {
    Flat p = poly[i] - mean, q = poly[(i + 1) % count] - mean;
    float cross = CrossFlat(p, q);
    area += cross;
    weighted = weighted + (p + q) * cross;
  }
  if (std::fabs(area) < 1e-6f) return mean;  // a segment or a point
  // The summed cross products are twice the area, hence 3 here rather than the 6 of the usual
  // centroid formula.
  return mean + weighted * (1.0f / (3.0f * area));
}

}  // namespace

YawBox YawBox::Fit(Vec3 center, Vec3 size, Quat rotation) {
  YawBox box;
  box.center = center;
  Vec3 forward = rotation * Vec3::Forward();
  float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  if (flat > 1e-4f) {
    box.sin = forward.x / flat;
    box.cos = forward.z / flat;
  } else {  // facing straight up or down: the right axis still lies flat
    Vec3 right = rotation * Vec3::Right();
    float r = std::sqrt(right.x * right.x + right.z * right.z);
    box.cos = r > 1e-4f ? right.x / r : 1.0f;
    box.sin = r > 1e-4f ? -right.z / r : 0.0f;
  }
  // A negative size still gives positive half sizes.
  Vec3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  const Vec3 axes[3] = {box.ToLocal(rotation * Vec3::Right()), box.ToLocal(rotation * Vec3::Up()),
                        box.ToLocal(rotation * Vec3::Forward())};
  const float hs[3] = {h.x, h.y, h.z};
  // Each half size sums what the three rotated axes contribute. A box of size (2, 1, 4) pitched to
  // face straight up gets halves (1, 2, 0.5): its length becomes height.
  for (int j = 0; j < 3; ++j) {
    box.half.x += std::fabs(axes[j].x) * hs[j];
    box.half.y += std::fabs(axes[j].y) * hs[j];
    box.half.z += std::fabs(axes[j].z) * hs[j];
  }
  return box;
}

Vec3 YawBox::ClosestPoint(Vec3 p) const {
  Vec3 l = ToLocal(p - center);
  Vec3 clamped{Clamp(l.x, -half.x, half.x), Clamp(l.y, -half.y, half.y), Clamp(l.z, -half.z, half.z)};
  // Returning p itself avoids the rounding of a trip through the box's axes and back.
  if (clamped == l) return p;
  return center + ToWorld(clamped);
}

bool BoxesOverlap(const YawBox& a, const YawBox& b) {
  if (std::fabs(b.center.y - a.center.y) > a.half.y + b.half.y) return false;
  Flat between = FlatCenter(b) - FlatCenter(a);
  // Two rectangles are apart exactly when one of their four side directions separates them, so no
  // other ground axis needs testing.
  const Flat axes[4] = {FlatRight(a), FlatForward(a), FlatRight(b), FlatForward(b)};
  for (Flat axis : axes)
    if (std::fabs(DotFlat(between, axis)) > FlatRadius(a, axis) + FlatRadius(b, axis)) return false;
  return true;
}

int BoxContact(const YawBox& a, const YawBox& b, Vec3 (&points)[kMaxBoxContactPoints], Vec3& normal, float& depth) {
  float dy = b.center.y - a.center.y;
  depth = a.half.y + b.half.y - std::fabs(dy);
  normal = {0, dy > 0 ? -1.0f : 1.0f, 0};
  Flat between = FlatCenter(b) - FlatCenter(a);
  const Flat axes[4] = {FlatRight(a), FlatForward(a), FlatRight(b), FlatForward(b)};
  for (Flat axis : axes) {
    float along = DotFlat(between, axis);
    float d = FlatRadius(a, axis) + FlatRadius(b, axis) - std::fabs(along);
    // Strictly less, so a tie keeps the vertical normal or the earlier axis. For unit half sizes
    // with b at x = 1.5 from a, the vertical depth 2 gives way to 1 + 1 - 1.5 = 0.5, with normal
    // (-1, 0, 0).
    if (d < depth) {
      depth = d;
      float s = along > 0 ? -1.0f : 1.0f;
      normal = {axis.x * s, 0, axis.z * s};
    }
  }
  float y0 = std::max(a.center.y - a.half.y, b.center.y - b.half.y);
  float y1 = std::min(a.center.y + a.half.y, b.center.y + b.half.y);
  float y = (y0 + y1) * 0.5f;
  Flat poly[8];
  int count = FootprintOverlap(a, b, poly);
  if (count == 0) {  // lost to rounding: fall back to the middle of the nearest points
    points[0] = (a.ClosestPoint(b.center) + b.ClosestPoint(a.center)) * 0.5f;
    return 1;
  }
  Flat mid = PolygonMiddle(poly, count);
  points[0] = {mid.x, y, mid.z};
  // Up to eight corners follow the middle, which exactly fills kMaxBoxContactPoints.
  for (int i = 0; i < count; ++i) points[i + 1] = {poly[i].x, y, poly[i].z};
  return count + 1;
}

}  // namespace engine
