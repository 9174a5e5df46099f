#pragma once
// Widens the culling of the camera on the same scene object so that geometry
// the curved world bends into view is not culled: each time this component is
// enabled, the camera culls with a frustum of FieldOfViewMultiplier times its
// field of view, frozen at the camera's pose, field of view, aspect and clip
// planes of that moment. Rendering keeps the camera's real projection.
#include "engine/camera/camera.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

class CurvedCamera : public engine::Behaviour<CurvedCamera> {
 public:
  static constexpr float FieldOfViewMultiplier = 3;
  // A perspective frustum cannot open to 180 degrees; past it the matrix
  // folds back into a narrower one (3 × 100 would cull like 60), so the
  // widened field of view stops just short.
  static constexpr float MaxCullingFieldOfView = 179;

 protected:
  void OnEnable() override;

 private:
  engine::Handle<engine::Camera> curvedCamera;
};
