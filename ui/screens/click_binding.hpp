#pragma once
// Connects a button's clicks to a member of a component; the connection is
// kept in the component's UiConnections and ends with it.
#include "engine/ui/button.hpp"
#include "ui/widgets/ui_connections.hpp"

template <auto Method, class C>
void BindClick(engine::Button* button, C* receiver, UiConnections& connections) {
  if (!button) return;
  connections.Add(button->OnClick().AddListener([receiver] { (receiver->*Method)(); }));
}
