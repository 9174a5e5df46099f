#pragma once
// A value between a minimum and a maximum, optionally whole numbers, shown
// by a fill rectangle (and an optional handle) stretched along one axis and
// set by pressing and dragging along it. Value listeners hear real changes
// only: setting the value it already has calls nobody.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/tree_ref.hpp"
#include "engine/ui/ui_event.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Behaviour<Slider, Selectable> {
 public:
  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  // The value is re-clamped into the new range (listeners hear the change).
  // A range given upside down is taken the right way up.
  void SetRange(float minValue, float maxValue);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection d);

  float Value() const { return value_; }
  // Clamped into the range and, for whole numbers, rounded; NaN is ignored.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range, 0 for an empty range.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  UiEvent<float>& OnValueChanged() { return onValueChanged_; }

  // Anchored from the start of the axis to the value.
  UiRect* FillRect() const { return fillRect_.Get(*this); }
  void SetFillRect(UiRect* rect);
  // Anchored at the value.
  UiRect* HandleRect() const { return handleRect_.Get(*this); }
  void SetHandleRect(UiRect* rect);

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  float Constrain(float value) const;
  void UpdateVisuals() const;
  void SetFromPointer(Vec2 screen);
  bool IsReversed() const { return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom; }
  int Axis() const { return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1; }

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  float value_ = 0;
  UiEvent<float> onValueChanged_;
  TreeRef<UiRect> fillRect_;
  TreeRef<UiRect> handleRect_;
};

}  // namespace engine
