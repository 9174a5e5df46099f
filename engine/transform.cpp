#include "engine/transform.hpp"

#include "engine/game_object.hpp"

namespace engine {

const Transform* Transform::Parent() const {
  GameObject* p = owner_->Parent();
  return p ? &p->GetTransform() : nullptr;
}

uint64_t Transform::Version() const {
  uint64_t v = version_;
  for (const Transform* p = Parent(); p; p = p->Parent()) v += p->version_;
  return v;
}

Mat4 Transform::LocalToWorld() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  const Transform* p = Parent();
  return p ? p->LocalToWorld() * local : local;
}

Vec3 Transform::Position() const {
  const Transform* p = Parent();
  return p ? p->LocalToWorld().MultiplyPoint(localPosition_) : localPosition_;
}

Quat Transform::Rotation() const {
  const Transform* p = Parent();
  return p ? p->Rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::LossyScale() const {
  const Transform* p = Parent();
  return p ? Scale(p->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = Parent();
  SetLocalPosition(p ? p->WorldToLocal().MultiplyPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  const Transform* p = Parent();
  SetLocalRotation(p ? p->Rotation().Inverse() * world : world);
}

}  // namespace engine
