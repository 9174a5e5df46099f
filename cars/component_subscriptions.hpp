#pragma once
// The event subscriptions of one component. A template's components never
// subscribe, and a copy made by instantiation subscribes in its own Awake,
// so copying yields an empty set.
#include <utility>
#include <vector>

#include "core/event_bus.hpp"

class ComponentSubscriptions {
 public:
  ComponentSubscriptions() = default;
  ComponentSubscriptions(const ComponentSubscriptions&) {}
  ComponentSubscriptions& operator=(const ComponentSubscriptions&) { return *this; }
  void Add(Ondrel::Subscription s) { subs_.push_back(std::move(s)); }
  void Clear() { subs_.clear(); }
  size_t Size() const { return subs_.size(); }

 private:
  std::vector<Ondrel::Subscription> subs_;
};
