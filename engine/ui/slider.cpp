/*
 * Keeps one constrained value and mirrors it into the anchors of the fill and handle rectangles.
 * Direct sets, range changes and pointer input all reach Set, which stores, redraws and then
 * notifies. Pointer positions travel from screen to track space, become a fraction of the track,
 * and pass through SetNormalizedValue into that same path.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace engine {
namespace {
float Component2(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
Vec2 WithComponent(Vec2 v, int axis, float value) { return axis == 0 ? Vec2{value, v.y} : Vec2{v.x, value}; }
}  // namespace

void Slider::SetRange(float minValue, float maxValue) {
  if (std::isnan(minValue) || std::isnan(maxValue)) return;
  minValue_ = std::min(minValue, maxValue);
  maxValue_ = std::max(minValue, maxValue);
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::Constrain(float value) const {
  value = std::clamp(value, minValue_, maxValue_);
  // Whole-number bounds round inwards, so a result never leaves the range: in 0.5 to 3.7 they are
  // 1 and 3, and 3.6 rounds to 4, then drops to 3.
  float lowest = std::ceil(minValue_), highest = std::floor(maxValue_);
  // A range without a whole number in it keeps the clamped value.
  if (wholeNumbers_ && lowest <= highest) value = std::clamp(std::round(value), lowest, highest);
  return value;
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) return;
  float v = Constrain(value);
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  // Value and anchors are updated before listeners run, so a listener that reads the slider sees
  // the new state.
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

float Slider::NormalizedValue() const {
  float span = maxValue_ - minValue_;
  return span > 0 ? (value_ - minValue_) / span : 0;
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(Lerp(minValue_, maxValue_, Clamp01(t)));
}

void Slider::SetFillRect(UiRect* rect) {
  fillRect_.Set(*this, rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(UiRect* rect) {
  handleRect_.Set(*this, rect);
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() const {
  int axis = Axis();
  float t = NormalizedValue();
  if (UiRect* fill = FillRect()) {
    // At three quarters, a normal fill spans 0 to 0.75 of the axis and a reversed one 0.25 to 1.
    float lo = IsReversed() ? 1 - t : 0;
    float hi = IsReversed() ? 1 : t;
    fill->SetAnchors(WithComponent(fill->AnchorMin(), axis, lo), WithComponent(fill->AnchorMax(), axis, hi));
  }
  if (UiRect* handle = HandleRect()) {
    float at = IsReversed() ? 1 - t : t;
    handle->SetAnchors(WithComponent(handle->AnchorMin(), axis, at), WithComponent(handle->AnchorMax(), axis, at));
  }
}

void Slider::OnPointerDown(const PointerEventData& event) {
  // The base counts the press first; OnDrag relies on that count and ignores drags without it.
  Selectable::OnPointerDown(event);
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
  if (IsInteractable() && IsPressed()) SetFromPointer(event.position);
}

// The track is the area the fill (or else the handle) moves in: its
// parent's rectangle, or the slider's own.
void Slider::SetFromPointer(Vec2 screen) {
  UiRect* moving = FillRect() ? FillRect() : HandleRect();
  UiRect* track = moving ? moving->ParentRect() : nullptr;
  if (!track) track = Find<UiRect>(gameObject());
  if (!track) return;
  Affine2 toLocal;
  if (!track->ToScreen().Invert(toLocal)) return;
  Rect r = track->LocalRect();
  int axis = Axis();
  float extent = Component2(r.Size(), axis);
  // Written as a negation so that a NaN extent is rejected along with zero, before the division.
  if (!(extent > 0)) return;
  // With a track from -100 to 100, a local 50 gives 0.75, or 0.25 when reversed.
  float t = (Component2(toLocal.Apply(screen), axis) - Component2(r.Min(), axis)) / extent;
  t = Clamp01(t);
  SetNormalizedValue(IsReversed() ? 1 - t : t);
}

}  // namespace engine
