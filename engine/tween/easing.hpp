#pragma once
// Easing curves: progress in [0, 1] mapped to eased progress, 0 at 0 and
// exactly 1 at 1. Back curves overshoot by their overshoot parameter.
#include <cmath>
#include <cstdint>

#include "engine/math.hpp"

namespace engine {

enum class Ease : uint8_t {
  Default,  // the global default, looked up when the tween starts
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
};

// Overshoot of the Back curves unless a tween names its own: about 10 %.
inline constexpr float kDefaultOvershoot = 1.70158f;

namespace detail::curves {
inline float Pow(float base, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= base;
  return r;
}
inline float In(float t, int n) { return Pow(t, n); }
inline float Out(float t, int n) { return 1 - Pow(1 - t, n); }
inline float InOut(float t, int n) { return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2; }
inline float InBack(float t, float s) { return (s + 1) * t * t * t - s * t * t; }
inline float OutBack(float t, float s) {
  float u = t - 1;
  return 1 + (s + 1) * u * u * u + s * u * u;
}
inline float InOutBack(float t, float s) {
  float s2 = s * 1.525f;
  if (t < 0.5f) {
    float u = 2 * t;
    return u * u * ((s2 + 1) * u - s2) / 2;
  }
  float u = 2 * t - 2;
  return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
}
}  // namespace detail::curves

// Inline: the update loop evaluates one curve per tween per step.
inline float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot) {
  using namespace detail::curves;
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Default:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return In(t, 2);
    case Ease::OutQuad:
      return Out(t, 2);
    case Ease::InOutQuad:
      return InOut(t, 2);
    case Ease::InCubic:
      return In(t, 3);
    case Ease::OutCubic:
      return Out(t, 3);
    case Ease::InOutCubic:
      return InOut(t, 3);
    case Ease::InQuart:
      return In(t, 4);
    case Ease::OutQuart:
      return Out(t, 4);
    case Ease::InOutQuart:
      return InOut(t, 4);
    case Ease::InQuint:
      return In(t, 5);
    case Ease::OutQuint:
      return Out(t, 5);
    case Ease::InOutQuint:
      return InOut(t, 5);
    case Ease::InExpo:
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InBack:
      return InBack(t, overshoot);
    case Ease::OutBack:
      return OutBack(t, overshoot);
    case Ease::InOutBack:
      return InOutBack(t, overshoot);
  }
  return t;
}

// The curve of tweens built without SetEase; OutQuad until changed. A tween
// reads it when it starts, so a change affects tweens that have not started.
Ease DefaultEase();
// Ease::Default restores OutQuad.
void SetDefaultEase(Ease ease);

}  // namespace engine
