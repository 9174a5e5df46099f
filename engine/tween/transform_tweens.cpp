/*
 * Builds tweens that read and write one property of a Transform. Each function passes To or Path a
 * getter and a setter that capture a raw Transform pointer, then sends the result through Bound,
 * directly or by way of another function here. Single-axis versions share the three axis helpers,
 * and overloads taking Euler angles, a uniform scale or an initializer list convert their argument
 * and forward. Nothing is written to the transform by the code here until the tween calls its
 * setter.
 */
#include "engine/tween/transform_tweens.hpp"

#include "engine/game_object.hpp"
#include "engine/tween/tweens.hpp"

namespace engine::Tweens {
namespace {
// The lambdas do not keep the Transform alive, so a new shortcut must pass through here too.
// Without a target, its setter could go on writing through a pointer to a destroyed transform.
TweenHandle Bound(TweenHandle tween, Transform& transform) { return tween.SetTarget(transform.Owner()); }

// One axis of a vector property: 0 = x, 1 = y, 2 = z.
float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Tweens one float and leaves the other two components to whoever else changes them, so MoveX and
// MoveY can run on the same transform together.
TweenHandle MoveAxis(Transform& transform, int axis, float to, float duration) {
  Transform* t = &transform;
  return Bound(To(
                   [t, axis] {
                     Vec3 p = t->Position();
                     return Axis(p, axis);
                   },
                   [t, axis](float v) {
                     // Reads the position afresh on each write instead of capturing it once. With
                     // the position at (1, 2, 3), axis 1 and v = 5, it writes (1, 5, 3); a
                     // captured copy would undo changes made to x and z meanwhile.
                     Vec3 p = t->Position();
                     Axis(p, axis) = v;
                     t->SetPosition(p);
                   },
                   to, duration),
               transform);
}

// Works like MoveAxis but in the parent's space, so the object still follows a moving parent on
// all axes.
TweenHandle LocalMoveAxis(Transform& transform, int axis, float to, float duration) {
  Transform* t = &transform;
  return Bound(To(
                   [t, axis] {
                     Vec3 p = t->LocalPosition();
                     return Axis(p, axis);
                   },
                   [t, axis](float v) {
                     Vec3 p = t->LocalPosition();
                     Axis(p, axis) = v;
                     t->SetLocalPosition(p);
                   },
                   to, duration),
               transform);
}

TweenHandle ScaleAxis(Transform& transform, int axis, float to, float duration) {
  Transform* t = &transform;
  return Bound(To(
                   [t, axis] {
                     Vec3 s = t->LocalScale();
                     return Axis(s, axis);
                   },
                   [t, axis](float v) {
                     // As with positions, the current scale is read again so that the other two
                     // axes keep their latest values.
                     Vec3 s = t->LocalScale();
                     Axis(s, axis) = v;
                     t->SetLocalScale(s);
                   },
                   to, duration),
               transform);
}
}  // namespace

// Writes all three components each time, so a MoveX running on the same transform competes with it
// and the later write wins.
TweenHandle Move(Transform& transform, Vec3 to, float duration) {
  Transform* t = &transform;
  return Bound(To([t] { return t->Position(); }, [t](Vec3 p) { t->SetPosition(p); }, to, duration), transform);
}
TweenHandle MoveX(Transform& transform, float to, float duration) { return MoveAxis(transform, 0, to, duration); }
TweenHandle MoveY(Transform& transform, float to, float duration) { return MoveAxis(transform, 1, to, duration); }
TweenHandle MoveZ(Transform& transform, float to, float duration) { return MoveAxis(transform, 2, to, duration); }

TweenHandle LocalMove(Transform& transform, Vec3 to, float duration) {
  Transform* t = &transform;
  return Bound(To([t] { return t->LocalPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, to, duration),
               transform);
}
TweenHandle LocalMoveX(Transform& transform, float to, float duration) {
  return LocalMoveAxis(transform, 0, to, duration);
}
TweenHandle LocalMoveY(Transform& transform, float to, float duration) {
  return LocalMoveAxis(transform, 1, to, duration);
}
TweenHandle LocalMoveZ(Transform& transform, float to, float duration) {
  return LocalMoveAxis(transform, 2, to, duration);
}

TweenHandle Rotate(Transform& transform, Quat to, float duration) {
  Transform* t = &transform;
  return Bound(To([t] { return t->Rotation(); }, [t](Quat q) { t->SetRotation(q); }, to, duration), transform);
}
// The angles become a single orientation before the tween is made, so full turns are lost: 370
// degrees about one axis ends, and travels, as 10 would.
TweenHandle Rotate(Transform& transform, Vec3 e, float duration) {
  return Rotate(transform, Quat::Euler(e.x, e.y, e.z), duration);
}
// Interpolates the three angles as plain numbers, so the size of the target matters. From 350 a
// target of 10 turns back through 340 degrees, while 370 turns forward through 20.
TweenHandle RotateEuler(Transform& transform, Vec3 e, float duration) {
  Transform* t = &transform;
  return Bound(To([t] { return t->EulerAngles(); }, [t](Vec3 a) { t->SetEulerAngles(a); }, e, duration), transform);
}

TweenHandle LocalRotate(Transform& transform, Quat to, float duration) {
  Transform* t = &transform;
  return Bound(To([t] { return t->LocalRotation(); }, [t](Quat q) { t->SetLocalRotation(q); }, to, duration),
               transform);
}
// Loses full turns in the same way as the world-space overload; use LocalRotateEuler to spin more
// than once.
TweenHandle LocalRotate(Transform& transform, Vec3 e, float duration) {
  return LocalRotate(transform, Quat::Euler(e.x, e.y, e.z), duration);
}
// The parent-space form of RotateEuler, with the same number-by-number travel.
TweenHandle LocalRotateEuler(Transform& transform, Vec3 e, float duration) {
  Transform* t = &transform;
  return Bound(To([t] { return t->LocalEulerAngles(); }, [t](Vec3 a) { t->SetLocalEulerAngles(a); }, e, duration),
               transform);
}

TweenHandle Scale(Transform& transform, Vec3 to, float duration) {
  Transform* t = &transform;
  return Bound(To([t] { return t->LocalScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, to, duration), transform);
}
// The target is the same on all axes but the start is not: from (1, 2, 4) to 2, x grows, y stays
// and z shrinks until they meet.
TweenHandle Scale(Transform& transform, float uniform, float duration) {
  return Scale(transform, Vec3{uniform, uniform, uniform}, duration);
}
TweenHandle ScaleX(Transform& transform, float to, float duration) { return ScaleAxis(transform, 0, to, duration); }
TweenHandle ScaleY(Transform& transform, float to, float duration) { return ScaleAxis(transform, 1, to, duration); }
TweenHandle ScaleZ(Transform& transform, float to, float duration) { return ScaleAxis(transform, 2, to, duration); }

// The getter supplies the starting point, so waypoints need to list only the places to go on to.
TweenHandle MovePath(Transform& transform, std::span<const Vec3> waypoints, float duration, int resolution) {
  Transform* t = &transform;
  return Bound(Path([t] { return t->Position(); }, [t](Vec3 p) { t->SetPosition(p); }, waypoints, duration, resolution),
               transform);
}
// The span views the list's own array, which for a braced argument lasts until the end of the
// caller's full expression, and so covers this call.
TweenHandle MovePath(Transform& transform, std::initializer_list<Vec3> waypoints, float duration, int resolution) {
  return MovePath(transform, std::span<const Vec3>(waypoints.begin(), waypoints.size()), duration, resolution);
}
// Waypoints are in the parent's space here, so the whole path moves along with the parent.
TweenHandle LocalMovePath(Transform& transform, std::span<const Vec3> waypoints, float duration, int resolution) {
  Transform* t = &transform;
  return Bound(Path([t] { return t->LocalPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, waypoints, duration,
                    resolution),
               transform);
}

}  // namespace engine::Tweens
