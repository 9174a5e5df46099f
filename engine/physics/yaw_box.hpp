#pragma once
// The shape every collider is reduced to in the world: a box that may turn
// about the vertical axis only. Cars yaw while they change lanes; pitch and
// roll are folded into a larger upright box that still holds the turned one,
// so queries err on the side of a hit.
#include "engine/math.hpp"
#include "engine/physics/bounds.hpp"

namespace engine {

struct YawBox {
  Vec3 center{};
  Vec3 half{};     // half sizes along the box's own right, up and forward axes
  float cos = 1;   // yaw: right = (cos, 0, -sin), forward = (sin, 0, cos)
  float sin = 0;

  // The upright box holding a box of the given size and rotation.
  static YawBox Fit(Vec3 center, Vec3 size, Quat rotation);

  Vec3 Right() const { return {cos, 0, -sin}; }
  Vec3 Forward() const { return {sin, 0, cos}; }
  // A world offset (from the centre) in the box's axes, and back.
  Vec3 ToLocal(Vec3 offset) const { return {offset.x * cos - offset.z * sin, offset.y, offset.x * sin + offset.z * cos}; }
  Vec3 ToWorld(Vec3 local) const { return {local.x * cos + local.z * sin, local.y, local.z * cos - local.x * sin}; }

  // The axis-aligned box around this one.
  Bounds Aabb() const;
  // The point of the box nearest to p (p itself when inside).
  Vec3 ClosestPoint(Vec3 p) const;
};

// Where a ray with a unit direction enters the box within maxDistance. A ray
// that starts inside the box does not hit it, so a ray cast from an object's
// own surface outwards never reports that object.
bool RayEntersBox(const YawBox& box, Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal);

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
