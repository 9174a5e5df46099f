#pragma once
// The shape every collider is reduced to in the world: a box that may turn
// about the vertical axis only. Cars yaw while they change lanes; pitch and
// roll are folded into a larger upright box that still holds the turned one,
// so queries err on the side of a hit.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/math.hpp"
#include "engine/physics/bounds.hpp"

namespace engine {

struct YawBox {
  Vec3 center{};
  Vec3 half{};    // half sizes along the box's own right, up and forward axes
  float cos = 1;  // yaw: right = (cos, 0, -sin), forward = (sin, 0, cos)
  float sin = 0;

  bool Turned() const { return sin != 0.0f || cos != 1.0f; }

  // The upright box holding a box of the given size and rotation.
  static YawBox Fit(Vec3 center, Vec3 size, Quat rotation);

  Vec3 Right() const { return {cos, 0, -sin}; }
  Vec3 Forward() const { return {sin, 0, cos}; }
  // A world offset (from the centre) in the box's axes, and back.
  Vec3 ToLocal(Vec3 offset) const {
    return {offset.x * cos - offset.z * sin, offset.y, offset.x * sin + offset.z * cos};
  }
  Vec3 ToWorld(Vec3 local) const { return {local.x * cos + local.z * sin, local.y, local.z * cos - local.x * sin}; }

  // The axis-aligned box around this one.
  Bounds Aabb() const {
    const float c = std::fabs(cos), s = std::fabs(sin);
    return {center, {c * half.x + s * half.z, half.y, s * half.x + c * half.z}};
  }
  // The point of the box nearest to p (p itself when inside).
  Vec3 ClosestPoint(Vec3 p) const;
};

// A ray with a unit direction, prepared once for testing many boxes.
struct PreparedRay {
  Vec3 origin{};
  Vec3 direction{};
  Vec3 inverse{};  // 1 / direction per axis (infinite where direction is 0)
  float length = 0;
  bool alongZ = false;  // exactly along +z or -z, as look-ahead rays are

  static PreparedRay Make(Vec3 origin, Vec3 unitDirection, float length) {
    return {origin,
            unitDirection,
            {1.0f / unitDirection.x, 1.0f / unitDirection.y, 1.0f / unitDirection.z},
            length,
            unitDirection.x == 0.0f && unitDirection.y == 0.0f && std::fabs(unitDirection.z) == 1.0f};
  }
};

namespace detail {
// Where the ray is inside one slab [-half, half], as [near, far]; false when
// a ray parallel to the slab lies outside it.
inline bool Slab(float o, float d, float inv, float half, float& near, float& far) {
  if (d == 0.0f) {
    near = -std::numeric_limits<float>::infinity();
    far = std::numeric_limits<float>::infinity();
    return o >= -half && o <= half;
  }
  float t0 = (-half - o) * inv, t1 = (half - o) * inv;
  near = std::min(t0, t1);
  far = std::max(t0, t1);
  return true;
}
}  // namespace detail

namespace detail {
// The slab test in the box's own axes: the ray's offset from the box's
// centre, its direction and that direction's inverse.
inline bool EntersLocal(const YawBox& box, float ox, float oy, float oz, float dx, float dy, float dz, float ix,
                        float iy, float iz, float length, bool turned, float& distance, Vec3& normal) {
  float nx, fx, ny, fy, nz, fz;
  if (!Slab(ox, dx, ix, box.half.x, nx, fx) || !Slab(oy, dy, iy, box.half.y, ny, fy) ||
      !Slab(oz, dz, iz, box.half.z, nz, fz))
    return false;
  float enter = std::max(nx, std::max(ny, nz));
  float exit = std::min(fx, std::min(fy, fz));
  // Starting inside (enter < 0) or behind the box, missing it, or too far.
  if (!(enter >= 0.0f) || enter > exit || enter > length) return false;
  Vec3 n{};
  if (enter == nx)
    n.x = dx > 0 ? -1.0f : 1.0f;
  else if (enter == ny)
    n.y = dy > 0 ? -1.0f : 1.0f;
  else
    n.z = dz > 0 ? -1.0f : 1.0f;
  distance = enter;
  normal = turned ? box.ToWorld(n) : n;
  return true;
}
}  // namespace detail

// Where the ray enters the box within its length, and the face's normal. A
// ray that starts inside the box does not hit it, so a ray cast from an
// object's own surface outwards never reports that object. Inline: it is the
// inner loop of every ray cast.
inline bool RayEntersBox(const YawBox& box, const PreparedRay& ray, float& distance, Vec3& normal) {
  float ox = ray.origin.x - box.center.x, oy = ray.origin.y - box.center.y, oz = ray.origin.z - box.center.z;
  float dx = ray.direction.x, dy = ray.direction.y, dz = ray.direction.z;
  float ix = ray.inverse.x, iy = ray.inverse.y, iz = ray.inverse.z;
  const bool turned = box.Turned();
  if (turned) {
    float lx = ox * box.cos - oz * box.sin, lz = ox * box.sin + oz * box.cos;
    ox = lx;
    oz = lz;
    lx = dx * box.cos - dz * box.sin;
    lz = dx * box.sin + dz * box.cos;
    dx = lx;
    dz = lz;
    ix = 1.0f / dx;
    iz = 1.0f / dz;
  }
  return detail::EntersLocal(box, ox, oy, oz, dx, dy, dz, ix, iy, iz, ray.length, turned, distance, normal);
}

// RayEntersBox for a turned box and a ray exactly along z (directionZ is 1
// or -1), given 1 / box.cos and 1 / box.sin: the same answers to the last
// bit, without dividing.
inline bool RayAlongZEntersTurnedBox(const YawBox& box, float inverseCos, float inverseSin, const Vec3& origin,
                                     float directionZ, float length, float& distance, Vec3& normal) {
  const float ox = origin.x - box.center.x, oy = origin.y - box.center.y, oz = origin.z - box.center.z;
  const float dx = 0.0f * box.cos - directionZ * box.sin, dz = 0.0f * box.sin + directionZ * box.cos;
  return detail::EntersLocal(box, ox * box.cos - oz * box.sin, oy, ox * box.sin + oz * box.cos, dx, 0.0f, dz,
                             -directionZ * inverseSin, std::numeric_limits<float>::infinity(), directionZ * inverseCos,
                             length, true, distance, normal);
}

// Closed test: boxes whose faces touch overlap.
bool BoxesOverlap(const YawBox& a, const YawBox& b);

// The touching region of two overlapping boxes: points[0] is its middle, the
// rest are the corners of the overlap of their footprints, all at the middle
// height of their vertical overlap. normal is the direction of least
// penetration, pointing from b towards a; depth is that penetration (0 for
// boxes that just touch). Returns the number of points written (at least 1).
inline constexpr int kMaxBoxContactPoints = 9;
int BoxContact(const YawBox& a, const YawBox& b, Vec3 (&points)[kMaxBoxContactPoints], Vec3& normal, float& depth);

}  // namespace engine
