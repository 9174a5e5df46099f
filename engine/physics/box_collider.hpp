#pragma once
// A box in the object's local space: centre and size are scaled, rotated and
// moved by the object's transform. Turning about the vertical axis is exact;
// pitch and roll widen the box to an upright one that holds it.
#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  BoxCollider() = default;
  // A copy fits its own shape: what this one kept belongs to its transform.
  BoxCollider(const BoxCollider& other) : Behaviour(other), center_(other.center_), size_(other.size_) {}
  BoxCollider& operator=(const BoxCollider& other) {
    Behaviour::operator=(other);
    center_ = other.center_;
    size_ = other.size_;
    hasFit_ = hasLinear_ = false;
    return *this;
  }
  static constexpr bool kReusable = true;

  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

  YawBox WorldBox() const override;
  TrackedBox TrackWorldBox() const override;

 private:
  Vec3 center_{};
  Vec3 size_ = Vec3::One();
  // What stays while the transform only moves (a car driving on): the
  // fitted shape and the centre's share of the world matrix's first three
  // columns, valid while its LinearVersion() stands. The shape is fitted
  // again only when the world size or rotation differs.
  void Refit(const Transform& t, const Mat4& world) const;
  mutable Vec3 fittedSize_{};
  mutable Quat fittedRotation_{};
  mutable YawBox fitted_{};
  mutable Vec3 linearCenter_{};
  mutable uint32_t fittedVersion_ = 0;
  mutable bool hasFit_ = false;
  mutable bool hasLinear_ = false;
};

}  // namespace engine
