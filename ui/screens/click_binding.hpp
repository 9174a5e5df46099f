#pragma once
// Connects a button's clicks to a member of a component. The listener holds
// a handle, so a click after the component was destroyed does nothing.
#include "engine/handle.hpp"
#include "ui/widgets/widget_button.hpp"

template <auto Method, class C>
void BindClick(WidgetButton* button, C* receiver) {
  if (!button) return;
  button->OnClick().AddListener([self = engine::Handle<C>(receiver)] {
    if (C* r = self.Get()) (r->*Method)();
  });
}
