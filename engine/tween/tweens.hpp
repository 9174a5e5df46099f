#pragma once
// Building tweens. Every builder returns a handle to a tween that starts
// playing by itself at the next update of its clock (Clock::Frame unless
// SetUpdate names another), reading its start value then. Generic tweens go
// through a getter and a setter:
//
//   speedTween = Tweens::To([this] { return Speed; }, [this](float v) { Speed = v; }, target, 0.15f)
//                    .SetEase(Ease::OutQuint).SetUpdate(Clock::Fixed).SetTarget(*this);
//
// Interpolated types: float, int (rounded), Vec2, Vec3, Color (per channel)
// and Quat (shortest path). Euler-angle tweens are Vec3 tweens whose setter
// takes angles; they turn angle by angle and may go the long way round.
//
// Shortcuts for a kind of object are thin functions in this namespace that
// capture a pointer (accessors keep 32 bytes of captures inline) and bind the
// tween to the tracked object that owns the pointee, so that it stops before
// the pointer could dangle. transform_tweens.hpp is the model; the renderer
// and the interface add theirs the same way, e.g.
//
//   inline TweenHandle Fade(CanvasGroup& group, float alpha, float duration) {
//     CanvasGroup* g = &group;
//     return To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration).SetTarget(group);
//   }
//   // a material's named colour, bound to the renderer component that owns the material:
//   return ToAlpha([m, name] { return m->GetColor(name); }, [m, name](Color c) { m->SetColor(name, c); }, ...)
//       .SetTarget(renderer);
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/math.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/tween/tween_values.hpp"

namespace engine {
namespace detail {
template <class G>
using ValueOf = std::decay_t<std::invoke_result_t<G&>>;

// Null (and id empty) when no runner exists: the tween then never runs.
TweenRecord* NewTween(TweenId& id, const ValueOps* ops, float duration);
void SetPathPoints(TweenId id, std::span<const Vec3> waypoints, int resolution);

template <class T>
TweenHandle MakeTween(const ValueOps* ops, Getter<T> get, Setter<T> set, const T& from, const T& to, float duration) {
  TweenId id;
  if (TweenRecord* r = NewTween(id, ops, duration)) {
    r->EmplaceAccessor<T>(std::move(get), std::move(set));
    r->from.Set(from);
    r->to.Set(to);
  }
  return TweenHandle(id);
}
}  // namespace detail

namespace Tweens {

// From the getter's value at the start to end.
template <class G, class S>
TweenHandle To(G&& get, S&& set, detail::ValueOf<G> end, float duration) {
  using T = detail::ValueOf<G>;
  static_assert(detail::kTweenable<T>, "tweenable types: float, int, Vec2, Vec3, Quat, Color");
  return detail::MakeTween<T>(&detail::LerpOps<T>::kRead, std::forward<G>(get), std::forward<S>(set), T{}, end,
                              duration);
}

// From a given value (nothing is read at the start).
template <class T, class S>
TweenHandle FromTo(S&& set, T from, std::type_identity_t<T> to, float duration) {
  static_assert(detail::kTweenable<T>, "tweenable types: float, int, Vec2, Vec3, Quat, Color");
  return detail::MakeTween<T>(&detail::LerpOps<T>::kGiven, {}, std::forward<S>(set), from, to, duration);
}

// The alpha of a colour property; its other channels are read on every step.
template <class G, class S>
TweenHandle ToAlpha(G&& get, S&& set, float alpha, float duration) {
  static_assert(std::is_same_v<detail::ValueOf<G>, Color>, "an alpha tween reads and writes a Color");
  Color end;
  end.a = alpha;
  return detail::MakeTween<Color>(&detail::AlphaOps::kRead, std::forward<G>(get), std::forward<S>(set), Color{}, end,
                                  duration);
}

// Along a Catmull-Rom curve from the value at the start through the
// waypoints, at constant speed (before easing); resolution = samples per
// segment. A first waypoint equal to the start value is not repeated.
template <class G, class S>
TweenHandle Path(G&& get, S&& set, std::span<const Vec3> waypoints, float duration, int resolution = 10) {
  static_assert(std::is_same_v<detail::ValueOf<G>, Vec3>, "a path tween reads and writes a Vec3");
  TweenHandle h =
      detail::MakeTween<Vec3>(&detail::PathOps::kRead, std::forward<G>(get), std::forward<S>(set), {}, {}, duration);
  detail::SetPathPoints(h.Id(), waypoints, resolution);
  return h;
}
template <class G, class S>
TweenHandle Path(G&& get, S&& set, std::initializer_list<Vec3> waypoints, float duration, int resolution = 10) {
  return Path(std::forward<G>(get), std::forward<S>(set), std::span<const Vec3>(waypoints.begin(), waypoints.size()),
              duration, resolution);
}

// An empty timeline; see TweenSequence.
TweenSequence Sequence();

}  // namespace Tweens
}  // namespace engine
