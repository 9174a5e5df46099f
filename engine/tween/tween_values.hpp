#pragma once
// How each tweenable type is read, interpolated and written; internal to the
// tween library. Interpolation is exact at both ends (the end value is
// written as given, not as start + (end - start) × 1).
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/math.hpp"
#include "engine/tween/tween_record.hpp"

namespace engine::detail {

inline float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }
inline Vec2 Mix(Vec2 a, Vec2 b, float t) { return a * (1 - t) + b * t; }
inline Vec3 Mix(Vec3 a, Vec3 b, float t) { return a * (1 - t) + b * t; }
inline Color Mix(Color a, Color b, float t) { return a * (1 - t) + b * t; }
// Rounded to the nearest integer, saturating at the ends of int.
inline int Mix(int a, int b, float t) {
  double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * static_cast<double>(t);
  v = std::clamp(std::round(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
  return static_cast<int>(v);
}
// Shortest path; a Back curve's overshoot carries on past the end rotation.
inline Quat Mix(Quat a, Quat b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return Slerp(a, b, t);
}

template <class T>
struct LerpOps {
  static void Capture(TweenRecord& r) { r.from.Set<T>(r.AccessorAs<T>().get()); }
  static void Apply(TweenRecord& r, float t) { r.AccessorAs<T>().set(Mix(r.from.As<T>(), r.to.As<T>(), t)); }
  static void Destroy(TweenRecord& r) { std::destroy_at(&r.AccessorAs<T>()); }
  static constexpr ValueOps kRead{&Capture, &Apply, &Destroy};
  static constexpr ValueOps kGiven{nullptr, &Apply, &Destroy};
};

// The alpha of a colour: reads the colour on every step so that its other
// channels may change under the fade.
struct AlphaOps {
  static void Capture(TweenRecord& r) { r.from.Set<Color>(r.AccessorAs<Color>().get()); }
  static void Apply(TweenRecord& r, float t) {
    Accessor<Color>& a = r.AccessorAs<Color>();
    Color c = a.get();
    c.a = Mix(r.from.As<Color>().a, r.to.As<Color>().a, t);
    a.set(c);
  }
  static constexpr ValueOps kRead{&Capture, &Apply, &LerpOps<Color>::Destroy};
};

// A position along a Catmull-Rom path that begins at the value read when the
// tween starts.
struct PathOps {
  static void Capture(TweenRecord& r) {
    r.path->points[0] = r.AccessorAs<Vec3>().get();
    r.path->curve.Build(r.path->points.data(), r.path->points.size(), r.path->resolution);
  }
  static void Apply(TweenRecord& r, float t) {
    r.AccessorAs<Vec3>().set(r.path->curve.PointAt(std::clamp(t, 0.0f, 1.0f)));
  }
  static constexpr ValueOps kRead{&Capture, &Apply, &LerpOps<Vec3>::Destroy};
};

template <class T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
                                   std::is_same_v<T, Vec3> || std::is_same_v<T, Quat> || std::is_same_v<T, Color>;

}  // namespace engine::detail
