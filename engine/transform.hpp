#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World values are computed through the parent chain on demand and kept
// until this transform or an ancestor changes (or the object moves to
// another parent), so a chain that stands still is read once.
#include <cstdint>

#include "engine/math.hpp"

namespace engine {

class GameObject;
class Transform;

// Hears of every change to the world pose of the transform it watches, made
// through that transform or any of its ancestors (reparenting included), so
// that a cache of world poses refreshes only what moved. Called from inside
// the setter: take note, do not move transforms.
class TransformWatcher {
 public:
  virtual void WorldPoseChanged() = 0;

 protected:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) {}  // a copy watches nothing
  TransformWatcher& operator=(const TransformWatcher&) = delete;
  virtual ~TransformWatcher() = default;

 private:
  friend class Transform;
  Transform* watched_ = nullptr;
  TransformWatcher* next_ = nullptr;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    // The local matrix holds the position as it is, in its last column; the
    // world matrix keeps its first three columns (the parent and this
    // transform's rotation and scale make them), and only the last is made again.
    localMatrix_.m[12] = p.x;
    localMatrix_.m[13] = p.y;
    localMatrix_.m[14] = p.z;
    const uint8_t linear = kept_ & kKeptLinear;
    Touch(kKeptMatrix);
    kept_ |= linear;
  }
  void SetLocalRotation(Quat q) {
    localRotation_ = q;
    kept_ &= static_cast<uint8_t>(~kKeptLocal);
    Touch(kKeptMatrix | kKeptRotation);
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    kept_ &= static_cast<uint8_t>(~kKeptLocal);
    Touch(kKeptMatrix | kKeptScale);
  }
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e.x, e.y, e.z)); }

  Vec3 Position() const { return parent_ ? parent_->LocalToWorld().MultiplyPoint(localPosition_) : localPosition_; }
  Quat Rotation() const { return (kept_ & kKeptRotation) ? worldRotation_ : FindRotation(); }
  Vec3 LossyScale() const { return (kept_ & kKeptScale) ? lossyScale_ : FindLossyScale(); }
  void SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->WorldToLocal().MultiplyPoint(world) : world); }
  void SetRotation(Quat world);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e.x, e.y, e.z)); }
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }

  const Mat4& LocalToWorld() const { return (kept_ & kKeptMatrix) ? localToWorld_ : FindLocalToWorld(); }
  // The same, for a caller that reads a transform which most often has
  // just moved (a physics query after a car's move): that case is made
  // inline, with no call.
  [[gnu::always_inline]] const Mat4& LocalToWorldAfterMove() const {
    if (kept_ & kKeptMatrix) return localToWorld_;
    return Moved() ? MakeMovedColumn() : MakeLocalToWorld();
  }
  // Changes whenever the first three columns of LocalToWorld() are made
  // anew (read it after LocalToWorld()); while it stands, only the last
  // column, the position, can have changed, and so has the world rotation
  // and scale not.
  uint32_t LinearVersion() const { return linearVersion_; }
  const Mat4& WorldToLocal() const { return (kept_ & kKeptInverse) ? worldToLocal_ : FindWorldToLocal(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

  GameObject& Owner() const { return *owner_; }
  const Transform* Parent() const { return parent_; }
  // A watcher watches one transform at a time and must stop before either
  // goes away.
  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);

 private:
  friend class GameObject;
  friend class Scene;
  // Kept world values. The inverse is kept only with the matrix; each of
  // the others only while the parent keeps the same kind (it is made from it).
  // The local matrix depends on this transform alone.
  enum : uint8_t {
    kKeptMatrix = 1,
    kKeptInverse = 2,
    kKeptRotation = 4,
    kKeptScale = 8,
    kKeptAll = 15,
    kKeptLocal = 16,   // localMatrix_
    kKeptLinear = 32,  // the first three columns of localToWorld_
    // A child has kept a value made from this transform's since this was
    // made; until then a change has nothing to forget below (a transform
    // without children, such as a car's, never walks).
    kKeptBelow = 64,
  };
  // A change here: what depends on it is dropped here and below (a move
  // keeps the world rotation and scale, a turn keeps the scale).
  void Touch(uint8_t changed = kKeptAll) {
    ForgetWorld(changed);
    if (watched_) NotifyWatchers();
  }
  // Most watched transforms have one watcher and nothing watched below.
  void NotifyWatchers() const {
    if (watchers_ && !watchers_->next_ && watched_ == 1) {
      watchers_->WorldPoseChanged();
      return;
    }
    NotifyAllWatchers();
  }
  // The walk stops where none of the kinds is kept: nothing below keeps it
  // either. (A moved transform keeps its linear columns without a matrix,
  // so they are asked for apart.)
  void ForgetWorld(uint8_t kinds = kKeptAll) {
    if (kinds & kKeptMatrix) kinds |= kKeptInverse | kKeptLinear;
    if (!(kept_ & kinds)) return;
    if (kept_ & kKeptBelow)
      ForgetWorldBelow(kinds);
    else
      kept_ &= static_cast<uint8_t>(~kinds);
  }
  // Marks that a child keeps what it made from this transform's values.
  void KeptBelow() const { kept_ |= kKeptBelow; }
  void ForgetWorldBelow(uint8_t kinds);
  // Compute and keep the world values (the accessors above read kept ones inline).
  Quat FindRotation() const;
  Vec3 FindLossyScale() const;
  const Mat4& FindLocalToWorld() const;
  [[gnu::noinline]] const Mat4& MakeLocalToWorld() const;
  // Only this transform's position changed since its matrix was made, and
  // its parent's matrix is kept: the last column is all there is to make.
  bool Moved() const {
    constexpr uint8_t kMoved = kKeptLocal | kKeptLinear;
    return (kept_ & kMoved) == kMoved && parent_ && (parent_->kept_ & kKeptMatrix);
  }
  const Mat4& MakeMovedColumn() const {
    MakeLastColumn(parent_->localToWorld_);
    parent_->KeptBelow();
    kept_ |= kKeptMatrix;
    return localToWorld_;
  }
  // Column 3 of parent * localMatrix_, summed as Mat4::SetColumnOfProduct
  // sums it. The local matrix's last column is the position and 1 (a TRS
  // matrix), so the last term of each sum is the parent's own element, as
  // the product by 1 leaves it.
  void MakeLastColumn(const Mat4& parent) const {
    const float* a = parent.m;
    const float x = localMatrix_.m[12], y = localMatrix_.m[13], z = localMatrix_.m[14];
    float column[4];
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      v += a[row] * x;
      v += a[4 + row] * y;
      v += a[8 + row] * z;
      column[row] = v + a[12 + row];
    }
    for (int row = 0; row < 4; ++row) localToWorld_.m[12 + row] = column[row];
  }
  const Mat4& FindWorldToLocal() const;
  void NotifyAllWatchers() const;
  // Adds delta to watched_ here and on every ancestor.
  void CountWatchers(int64_t delta);
  GameObject* owner_;
  const Transform* parent_ = nullptr;  // the parent object's (kept by GameObject)
  Vec3 localPosition_{};
  Quat localRotation_ = Quat::Identity();
  Vec3 localScale_ = Vec3::One();
  mutable uint8_t kept_ = 0;  // which of the world values below are current
  mutable uint32_t linearVersion_ = 0;
  mutable Quat worldRotation_;
  mutable Vec3 lossyScale_;
  mutable Mat4 localMatrix_;
  mutable Mat4 localToWorld_;
  mutable Mat4 worldToLocal_;
  TransformWatcher* watchers_ = nullptr;
  uint32_t watched_ = 0;  // watchers of this transform and of its descendants
};

}  // namespace engine
