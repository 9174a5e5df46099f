#pragma once
// Easing curves: progress in [0, 1] mapped to eased progress, 0 at 0 and
// exactly 1 at 1. Back curves overshoot by their overshoot parameter.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Default,  // the global default, looked up when the tween starts
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
};

// Overshoot of the Back curves unless a tween names its own: about 10 %.
inline constexpr float kDefaultOvershoot = 1.70158f;

float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

// The curve of tweens built without SetEase; OutQuad until changed. A tween
// reads it when it starts, so a change affects tweens that have not started.
Ease DefaultEase();
// Ease::Default restores OutQuad.
void SetDefaultEase(Ease ease);

}  // namespace engine
