#include "engine/physics/box_collider.hpp"

#include <cstring>

#include "engine/transform.hpp"

namespace engine {

void BoxCollider::SetCenter(Vec3 center) {
  center_ = center;
  hasLinear_ = false;
  ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  hasLinear_ = false;
  ShapeChanged();
}

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Exactly YawBox::Fit(t.TransformPoint(center_), size_ scaled, t.Rotation()):
// the shape does not depend on the centre, and the centre is summed in the
// order Mat4::MultiplyPoint sums it, the last column last.
YawBox BoxCollider::WorldBox() const {
  const Transform& t = transform();
  const Mat4& world = t.LocalToWorld();
  if (!hasLinear_ || t.LinearVersion() != fittedVersion_) Refit(t, world);
  YawBox box = fitted_;
  box.center = {linearCenter_.x + world.m[12], linearCenter_.y + world.m[13], linearCenter_.z + world.m[14]};
  return box;
}

// WorldBox() leaves the fit current for the version it read.
Collider::TrackedBox BoxCollider::TrackWorldBox() const {
  const YawBox box = WorldBox();
  return {box, linearCenter_, fittedVersion_, true};
}

void BoxCollider::Refit(const Transform& t, const Mat4& world) const {
  const float* m = world.m;
  const Vec3 c = center_;
  linearCenter_ = {m[0] * c.x + m[4] * c.y + m[8] * c.z, m[1] * c.x + m[5] * c.y + m[9] * c.z,
                   m[2] * c.x + m[6] * c.y + m[10] * c.z};
  fittedVersion_ = t.LinearVersion();
  hasLinear_ = true;
  const Vec3 size = Scale(size_, t.LossyScale());
  const Quat rotation = t.Rotation();
  if (hasFit_ && SameBits(size, fittedSize_) && SameBits(rotation, fittedRotation_)) return;
  fitted_ = YawBox::Fit({}, size, rotation);
  fittedSize_ = size;
  fittedRotation_ = rotation;
  hasFit_ = true;
}

}  // namespace engine
