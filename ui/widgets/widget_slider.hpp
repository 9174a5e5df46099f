#pragma once
// A value between a minimum and a maximum, shown as the fill of a bar.
#include "engine/component.hpp"

class WidgetSlider : public engine::Behaviour<WidgetSlider> {
 public:
  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  // A range given upside down is taken the right way up.
  void SetRange(float low, float high) {
    minValue = low < high ? low : high;
    maxValue = low < high ? high : low;
    SetValue(value);
  }
  float Value() const { return value; }
  // Clamped into the range; NaN is ignored.
  void SetValue(float v) {
    if (!(v == v)) return;
    value = v < minValue ? minValue : (v > maxValue ? maxValue : v);
  }
  float NormalizedValue() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }

 private:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
};
