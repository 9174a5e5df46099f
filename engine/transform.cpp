#include "engine/transform.hpp"

#include <cassert>

#include "engine/game_object.hpp"

namespace engine {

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

void Transform::NotifyAllWatchers() const {
  for (TransformWatcher* w = watchers_; w; w = w->next_) w->WorldPoseChanged();
  for (const auto& child : owner_->children_)
    if (child->transform_.watched_) child->transform_.NotifyWatchers();
}

void Transform::ForgetWorldBelow(uint8_t kinds) {
  kept_ &= static_cast<uint8_t>(~kinds);
  for (const auto& child : owner_->children_) child->transform_.ForgetWorld(kinds);
}

// After a move of this transform alone, the last column is made again
// exactly as the whole product makes it (the same terms in the same order),
// so the kept matrix is the one a full product would give.
const Mat4& Transform::FindLocalToWorld() const { return Moved() ? MakeMovedColumn() : MakeLocalToWorld(); }

const Mat4& Transform::MakeLocalToWorld() const {
  if (!(kept_ & kKeptLocal)) {
    localMatrix_ = Mat4::TRS(localPosition_, localRotation_, localScale_);
    kept_ |= kKeptLocal;
  }
  const Transform* p = Parent();
  const bool linearKept = (kept_ & kKeptLinear) != 0;
  if (!p)
    localToWorld_ = localMatrix_;
  else if (linearKept)
    MakeLastColumn(p->LocalToWorld());
  else
    localToWorld_ = p->LocalToWorld() * localMatrix_;
  if (p) p->KeptBelow();
  if (!linearKept) ++linearVersion_;
  kept_ |= kKeptMatrix | kKeptLinear;
  return localToWorld_;
}

const Mat4& Transform::FindWorldToLocal() const {
  worldToLocal_ = LocalToWorld().Inverse();
  kept_ |= kKeptInverse;
  return worldToLocal_;
}

// A root keeps its own values too: what its children keep is dropped
// through it when it changes.
Quat Transform::FindRotation() const {
  const Transform* p = Parent();
  worldRotation_ = p ? p->Rotation() * localRotation_ : localRotation_;
  if (p) p->KeptBelow();
  kept_ |= kKeptRotation;
  return worldRotation_;
}

Vec3 Transform::FindLossyScale() const {
  const Transform* p = Parent();
  lossyScale_ = p ? Scale(p->LossyScale(), localScale_) : localScale_;
  if (p) p->KeptBelow();
  kept_ |= kKeptScale;
  return lossyScale_;
}

void Transform::SetRotation(Quat world) {
  const Transform* p = Parent();
  SetLocalRotation(p ? p->Rotation().Inverse() * world : world);
}

}  // namespace engine
