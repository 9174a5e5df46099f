/*
 * Replaces the camera's culling matrix with a wider one on enabling.
 */
#include "effects/camera/curved_camera.hpp"

#include <algorithm>

#include "engine/game_object.hpp"

void CurvedCamera::OnEnable() {
  curvedCamera = GetComponent<engine::Camera>();
  engine::Camera* camera = curvedCamera.Get();
  if (!camera) return;
  // A field of view of 50 becomes 150, while 70 would become 210 and is held at 179.
  float fieldOfView = std::min(camera->FieldOfView() * FieldOfViewMultiplier, MaxCullingFieldOfView);
  engine::Mat4 projection =
      engine::Mat4::Perspective(fieldOfView, camera->Aspect(), camera->NearClipPlane(), camera->FarClipPlane());
  camera->SetCullingMatrix(projection * camera->WorldToCameraMatrix());
}
