#pragma once
// A control that runs its click listeners when a press and a release of one
// pointer land on it while it is usable.
#include "engine/component.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class Button : public Behaviour<Button, Selectable> {
 public:
  UiEvent<>& OnClick() { return onClick_; }
  // Clicks the button as a pointer would (ignored while it is not usable).
  void Press();

 protected:
  void OnPointerClick(const PointerEventData& event) override;

 private:
  UiEvent<> onClick_;
};

}  // namespace engine
