#pragma once
// The event subscriptions of a component. A copy (a component instantiated
// from a template) starts empty: subscriptions belong to their receiver and
// the copy makes its own when it wakes.
#include "core/event_bus.hpp"

class Subscriptions : public Ondrel::SubscriptionSet {
 public:
  Subscriptions() = default;
  Subscriptions(const Subscriptions&) : SubscriptionSet() {}
  Subscriptions& operator=(const Subscriptions&) {
    Clear();
    return *this;
  }
};
