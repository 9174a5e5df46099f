#include "engine/physics/box_collider.hpp"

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

YawBox BoxCollider::WorldBox() const {
  const Transform& t = transform();
  return YawBox::Fit(t.TransformPoint(center_), Scale(size_, t.LossyScale()), t.Rotation());
}

}  // namespace engine
