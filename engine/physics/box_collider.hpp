#pragma once
// A box in the object's local space: centre and size are scaled, rotated and
// moved by the object's transform. Turning about the vertical axis is exact;
// pitch and roll widen the box to an upright one that holds it.
#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

  YawBox WorldBox() const override;

 private:
  Vec3 center_{};
  Vec3 size_ = Vec3::One();
  // The fitted shape for the last world size and rotation: a box that only
  // moves (a car driving on) is fitted again only when it turns.
  mutable Vec3 fittedSize_{};
  mutable Quat fittedRotation_{};
  mutable YawBox fitted_{};
  mutable bool hasFit_ = false;
};

}  // namespace engine
