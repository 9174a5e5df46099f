#include "engine/physics/box_collider.hpp"

#include <cstring>

#include "engine/transform.hpp"

namespace engine {

void BoxCollider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// The shape does not depend on the centre, so a kept one is exact.
YawBox BoxCollider::WorldBox() const {
  const Transform& t = transform();
  const Vec3 center = t.TransformPoint(center_);
  const Vec3 size = Scale(size_, t.LossyScale());
  const Quat rotation = t.Rotation();
  if (!hasFit_ || !SameBits(size, fittedSize_) || !SameBits(rotation, fittedRotation_)) {
    fitted_ = YawBox::Fit({}, size, rotation);
    fittedSize_ = size;
    fittedRotation_ = rotation;
    hasFit_ = true;
  }
  YawBox box = fitted_;
  box.center = center;
  return box;
}

}  // namespace engine
