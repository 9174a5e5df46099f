/*
 * Builds the view, projection and culling matrices of a perspective camera and converts points
 * between world, viewport and screen space. Each matrix is rebuilt on request from the transform,
 * the lens fields and the current screen size, so there is no cache to invalidate; only a culling
 * matrix set by the caller persists. World points pass through view and projection, while the way
 * back works from the field of view directly instead of inverting a matrix.
 */
#include "engine/camera/camera.hpp"

#include <cassert>
#include <cmath>

#include "engine/app_info.hpp"
#include "engine/transform.hpp"

namespace engine {
namespace {
// Negates the third row: the camera's forward (+z) becomes the view's -z.
Mat4 FlipViewZ(Mat4 m) {
  // Elements are stored column by column, so column * 4 + 2 is the third row.
  for (int column = 0; column < 4; ++column) m.m[column * 4 + 2] = -m.m[column * 4 + 2];
  return m;
}
}  // namespace

void Camera::SetFieldOfView(float degrees) {
  bool valid = degrees > 0 && degrees < 180;
  assert(valid && "field of view must lie in (0, 180) degrees");
  // With asserts compiled out, a rejected value (NaN included, as it fails both comparisons)
  // leaves the old angle.
  if (valid) fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  bool valid = nearPlane > 0 && farPlane > nearPlane;
  assert(valid && "clip planes need 0 < near < far");
  if (!valid) return;
  near_ = nearPlane;
  far_ = farPlane;
}

Vec2 Camera::ScreenSize() const {
  const ApplicationInfo& info = Application::Info();
  return {static_cast<float>(info.screenWidth), static_cast<float>(info.screenHeight)};
}

float Camera::Aspect() const {
  Vec2 size = ScreenSize();
  return size.x > 0 && size.y > 0 ? size.x / size.y : 1.0f;
}

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = transform();
  // The inverse of a rotation and translation is the inverse rotation plus the position rotated by
  // it and negated; the transform's scale never enters.
  Quat inverse = t.Rotation().Inverse();
  Mat4 m = Mat4::TRS(-(inverse * t.Position()), inverse, Vec3::One());
  return FlipViewZ(m);
}

Mat4 Camera::CameraToWorldMatrix() const {
  const Transform& t = transform();
  Mat4 m = Mat4::TRS(t.Position(), t.Rotation(), Vec3::One());
  // Flipping the view's z back is a negation of the third column.
  for (int row = 0; row < 4; ++row) m.m[8 + row] = -m.m[8 + row];
  return m;
}

Mat4 Camera::ProjectionMatrix() const { return Mat4::Perspective(fieldOfView_, Aspect(), near_, far_); }

Mat4 Camera::CullingMatrix() const {
  return hasCullingMatrix_ ? cullingMatrix_ : ProjectionMatrix() * WorldToCameraMatrix();
}

void Camera::SetCullingMatrix(const Mat4& matrix) {
  cullingMatrix_ = matrix;
  hasCullingMatrix_ = true;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 view = WorldToCameraMatrix().MultiplyPoint(world);
  Vec3 ndc = ProjectionMatrix().MultiplyPointProjective(view);
  // Maps -1..1 to 0..1, so ndc.x = 0.5 becomes 0.75. View z is negative in front of the camera,
  // hence the sign change.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  // Half the picture's height at that distance: 60 degrees and z = 10 give about 5.77, so viewport
  // y = 1 lands 5.77 above the axis and 0.5 on it.
  float halfHeight = std::tan(fieldOfView_ * kDegToRad * 0.5f) * viewport.z;
  Vec3 view{(viewport.x * 2 - 1) * halfHeight * Aspect(), (viewport.y * 2 - 1) * halfHeight, -viewport.z};
  return CameraToWorldMatrix().MultiplyPoint(view);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  Vec2 size = ScreenSize();
  return {v.x * size.x, v.y * size.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 size = ScreenSize();
  if (size.x <= 0 || size.y <= 0) return transform().Position();
  return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

Camera::Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  Vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
  return {origin, (origin - transform().Position()).Normalized()};
}

Camera::Ray Camera::ScreenPointToRay(Vec2 screen) const {
  Vec2 size = ScreenSize();
  if (size.x <= 0 || size.y <= 0) return {transform().Position(), transform().Forward()};
  return ViewportPointToRay({screen.x / size.x, screen.y / size.y});
}

}  // namespace engine
