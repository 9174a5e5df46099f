/*
 * Keeps an on/off value, its check-mark graphic and its membership of a group in step. Value
 * changes go through Set, which asks the joined group first; enabling joins the group and
 * disabling leaves it.
 */
#include "engine/ui/toggle.hpp"

#include "engine/ui/toggle_group.hpp"

namespace engine {

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_.Set(*this, graphic);
  ShowGraphic();
}

ToggleGroup* Toggle::Group() const { return group_.Get(*this); }

void Toggle::SetGroup(ToggleGroup* group) {
  Leave();
  group_.Set(*this, group);
  if (IsActiveAndEnabled()) Join();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  Join();
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  Leave();
}

void Toggle::Join() {
  ToggleGroup* g = Group();
  // Registering twice with one group would announce an already-on toggle again.
  if (!g || joined_.Get() == g) return;
  Leave();
  g->Register(*this);
  joined_ = Handle<ToggleGroup>(g);
  if (isOn_ && g->IsActiveAndEnabled()) g->NotifyToggleOn(*this, true);
}

void Toggle::Leave() {
  if (ToggleGroup* g = joined_.Get()) g->Unregister(*this);
  joined_ = Handle<ToggleGroup>();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = joined_.Get();
  bool ruled = g && g->IsActiveAndEnabled();
  if (!on && ruled && !g->AllowSwitchOff() && !g->AnyOtherToggleOn(*this)) return;  // the last one stays on
  // The value changes before the group hears of it: the others then find this toggle on, so their
  // own Set(false) is not refused as switching off the last one.
  isOn_ = on;
  if (on && ruled) g->NotifyToggleOn(*this, notify);
  ShowGraphic();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic() const {
  if (Graphic* g = GetGraphic()) g->SetEnabled(isOn_);
}

}  // namespace engine
