#pragma once
// Tween shortcuts for a transform. Each is bound to the transform's scene
// object (SetTarget), so it stops writing once the object is destroyed.
// Rotations go by the shortest path; the Euler variants turn angle by angle
// from the current Euler angles (0..360) and may go the long way round.
#include <initializer_list>
#include <span>

#include "engine/math.hpp"
#include "engine/transform.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine::Tweens {

// World position.
TweenHandle Move(Transform& transform, Vec3 to, float duration);
TweenHandle MoveX(Transform& transform, float to, float duration);
TweenHandle MoveY(Transform& transform, float to, float duration);
TweenHandle MoveZ(Transform& transform, float to, float duration);
// Position relative to the parent.
TweenHandle LocalMove(Transform& transform, Vec3 to, float duration);
TweenHandle LocalMoveX(Transform& transform, float to, float duration);
TweenHandle LocalMoveY(Transform& transform, float to, float duration);
TweenHandle LocalMoveZ(Transform& transform, float to, float duration);

// World rotation.
TweenHandle Rotate(Transform& transform, Quat to, float duration);
TweenHandle Rotate(Transform& transform, Vec3 eulerDegrees, float duration);
TweenHandle RotateEuler(Transform& transform, Vec3 eulerDegrees, float duration);
// Rotation relative to the parent.
TweenHandle LocalRotate(Transform& transform, Quat to, float duration);
TweenHandle LocalRotate(Transform& transform, Vec3 eulerDegrees, float duration);
TweenHandle LocalRotateEuler(Transform& transform, Vec3 eulerDegrees, float duration);

// Local scale.
TweenHandle Scale(Transform& transform, Vec3 to, float duration);
TweenHandle Scale(Transform& transform, float uniform, float duration);
TweenHandle ScaleX(Transform& transform, float to, float duration);
TweenHandle ScaleY(Transform& transform, float to, float duration);
TweenHandle ScaleZ(Transform& transform, float to, float duration);

// World position along a Catmull-Rom path from where the object is when the
// tween starts (see Tweens::Path).
TweenHandle MovePath(Transform& transform, std::span<const Vec3> waypoints, float duration, int resolution = 10);
TweenHandle MovePath(Transform& transform, std::initializer_list<Vec3> waypoints, float duration, int resolution = 10);
TweenHandle LocalMovePath(Transform& transform, std::span<const Vec3> waypoints, float duration, int resolution = 10);

}  // namespace engine::Tweens
