#pragma once
// An on/off control. A click flips it (within its group's rules); its
// check-mark graphic is enabled exactly while it is on. Value listeners hear
// every change made through SetIsOn or a click, never a refused one.
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/tree_ref.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class ToggleGroup;

class Toggle : public Behaviour<Toggle, Selectable> {
 public:
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  // The same rules, no listeners called (restoring a saved state).
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

  Graphic* GetGraphic() const { return graphic_.Get(*this); }
  void SetGraphic(Graphic* graphic);
  ToggleGroup* Group() const;
  // Joins the group at once when this toggle is enabled and active; a toggle
  // that joins while on turns the group's others off.
  void SetGroup(ToggleGroup* group);

 protected:
  void OnPointerClick(const PointerEventData& event) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic() const;
  void Join();
  void Leave();

  bool isOn_ = false;
  UiEvent<bool> onValueChanged_;
  TreeRef<Graphic> graphic_;
  TreeRef<ToggleGroup> group_;
  Handle<ToggleGroup> joined_;  // the group this toggle is registered with
};

}  // namespace engine
