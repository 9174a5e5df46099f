#pragma once
// What a camera shows of the road, through the curved world: where on screen
// a world point is drawn, whether a car's box is on screen, and how far down
// the road a given screen height lies. The pass trigger is placed with it,
// so that a pass happens where the player sees it whatever the framing, and
// the built-in player sees the road with it, as a person would.
#include "engine/camera/camera.hpp"
#include "engine/physics/bounds.hpp"

class RoadView {
 public:
  explicit RoadView(const engine::Camera& camera) : camera_(camera) {}

  // Viewport point (0..1 from the bottom-left; z the depth in front of the
  // camera) where the bent world draws this world point.
  engine::Vec3 Viewport(engine::Vec3 world) const;
  // Some corner of the box is drawn inside the screen, in front of the camera.
  bool Shows(const engine::Bounds& box) const;
  // The world z in [fromZ, toZ] (toZ the larger, towards the camera) where
  // points of the road's centre line at this height are drawn at this
  // viewport height, or the end nearest to it when none is. Between the
  // crest of the bent road and the camera the drawn height falls as z grows.
  float ZAtViewportHeight(float viewportY, float height, float fromZ, float toZ) const;

 private:
  const engine::Camera& camera_;
};
