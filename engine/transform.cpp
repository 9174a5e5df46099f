#include "engine/transform.hpp"

#include <cassert>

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

void Transform::AddWatcher(TransformWatcher& watcher) {
  assert(!watcher.watched_ && "a watcher watches one transform at a time");
  watcher.watched_ = this;
  watcher.next_ = watchers_;
  watchers_ = &watcher;
  CountWatchers(1);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
  assert(watcher.watched_ == this && "not a watcher of this transform");
  TransformWatcher** link = &watchers_;
  while (*link != &watcher) link = &(*link)->next_;
  *link = watcher.next_;
  watcher.watched_ = nullptr;
  watcher.next_ = nullptr;
  CountWatchers(-1);
}

void Transform::CountWatchers(int64_t delta) {
  for (Transform* t = this; t; t = t->owner_->Parent() ? &t->owner_->Parent()->transform_ : nullptr)
    t->watched_ = static_cast<uint32_t>(static_cast<int64_t>(t->watched_) + delta);
}

void Transform::NotifyWatchers() const {
  for (TransformWatcher* w = watchers_; w; w = w->next_) w->WorldPoseChanged();
  for (const auto& child : owner_->children_)
    if (child->transform_.watched_) child->transform_.NotifyWatchers();
}

void Transform::ForgetWorldBelow() {
  kept_ = 0;
  for (const auto& child : owner_->children_) child->transform_.ForgetWorld();
}

const Mat4& Transform::LocalToWorld() const {
  if (!(kept_ & kKeptMatrix)) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* p = Parent();
    localToWorld_ = p ? p->LocalToWorld() * local : local;
    kept_ |= kKeptMatrix;
  }
  return localToWorld_;
}

const Mat4& Transform::WorldToLocal() const {
  if (!(kept_ & kKeptInverse)) {
    worldToLocal_ = LocalToWorld().Inverse();
    kept_ |= kKeptInverse;
  }
  return worldToLocal_;
}

Vec3 Transform::Position() const {
  const Transform* p = Parent();
  return p ? p->LocalToWorld().MultiplyPoint(localPosition_) : localPosition_;
}

Quat Transform::Rotation() const {
  const Transform* p = Parent();
  if (!p) return localRotation_;
  if (!(kept_ & kKeptRotation)) {
    worldRotation_ = p->Rotation() * localRotation_;
    kept_ |= kKeptRotation;
  }
  return worldRotation_;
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
