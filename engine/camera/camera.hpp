#pragma once
// A perspective camera. It looks along its transform's forward axis (+z) with
// its up axis as screen up; the view matrix follows the GL convention of a
// camera that looks down its own -z. Its aspect is the screen's, read from
// Application::Info() at each use, so a resize needs no notification.
//
// Coordinate spaces:
//   viewport: x, y in 0..1 from the bottom-left corner of the screen; z is the
//             distance in front of the camera along its forward axis
//   screen:   the same in pixels of the screen size in Application::Info()
// A point behind the camera has a negative viewport z; its x and y are then
// mirrored through the centre and mean nothing on screen.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

// What a camera's picture starts from: the environment's sky, or one colour
// (a transparent one for pictures laid over the interface).
enum class CameraClear : uint8_t { Sky, SolidColor };

class Camera : public Behaviour<Camera> {
 public:
  struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
  };

  // Vertical field of view in degrees, in (0, 180).
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return near_; }
  float FarClipPlane() const { return far_; }
  // near > 0 and far > near.
  void SetClipPlanes(float nearPlane, float farPlane);
  CameraClear ClearFlags() const { return clear_; }
  void SetClearFlags(CameraClear clear) { clear_ = clear; }
  // The colour a SolidColor camera clears to, alpha included.
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }
  // Screen width over height; 1 while the screen size is unknown.
  float Aspect() const;

  Mat4 WorldToCameraMatrix() const;
  Mat4 CameraToWorldMatrix() const;
  Mat4 ProjectionMatrix() const;
  // What visibility culling tests against: projection × view unless a
  // matrix was set, which then stays as set (camera moves and field-of-view
  // changes do not touch it) until ResetCullingMatrix.
  Mat4 CullingMatrix() const;
  void SetCullingMatrix(const Mat4& matrix);
  void ResetCullingMatrix() { hasCullingMatrix_ = false; }
  bool HasCustomCullingMatrix() const { return hasCullingMatrix_; }

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // From the near plane through the viewport point, away from the camera.
  Ray ViewportPointToRay(Vec2 viewport) const;
  Ray ScreenPointToRay(Vec2 screen) const;

 private:
  Vec2 ScreenSize() const;

  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  CameraClear clear_ = CameraClear::Sky;
  Color background_{0, 0, 0, 0};
  bool hasCullingMatrix_ = false;
  Mat4 cullingMatrix_;
};

}  // namespace engine
