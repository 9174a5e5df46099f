#pragma once
// The control listeners a component has connected (clicks, value changes);
// they end with it. A copy (a component instantiated from a template)
// starts empty and connects its own when it wakes.
#include <utility>
#include <vector>

#include "engine/ui/ui_event.hpp"

class UiConnections {
 public:
  UiConnections() = default;
  UiConnections(const UiConnections&) {}
  UiConnections& operator=(const UiConnections&) {
    Clear();
    return *this;
  }
  void Add(engine::UiConnection connection) { connections.push_back(std::move(connection)); }
  void Clear() { connections.clear(); }

 private:
  std::vector<engine::UiConnection> connections;
};
