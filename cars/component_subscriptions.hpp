#pragma once
// The event subscriptions of one component. A template's components never
// subscribe, and a copy made by instantiation subscribes in its own Awake,
// so copying yields an empty set, and so does assigning (a reused instance
// takes its template's fields).
//
// The storage outlives the set: a set that goes hands its list to a free
// list that the next new set takes from, so the objects of a new level
// subscribe without allocating once earlier ones have made the lists.
#include <utility>
#include <vector>

#include "core/event_bus.hpp"

class ComponentSubscriptions {
 public:
  ComponentSubscriptions() = default;
  // A copy takes its storage now, so that a copy made ahead (a pooled
  // instance) subscribes without allocating when it wakes.
  ComponentSubscriptions(const ComponentSubscriptions&) { Take(); }
  ComponentSubscriptions& operator=(const ComponentSubscriptions&) {
    subs_.clear();
    return *this;
  }
  ~ComponentSubscriptions() {
    subs_.clear();
    if (subs_.capacity() > 0) Spares().push_back(std::move(subs_));
  }
  void Add(Ondrel::Subscription s) {
    if (subs_.capacity() == 0) Take();
    subs_.push_back(std::move(s));
  }
  void Clear() { subs_.clear(); }
  size_t Size() const { return subs_.size(); }
  // Lists waiting on the free list (for tests).
  static size_t SpareCount() { return Spares().size(); }

 private:
  // Enough for the components that subscribe most, so a list rarely grows.
  static constexpr size_t kInitialCapacity = 8;
  void Take() {
    auto& spares = Spares();
    if (spares.empty()) {
      subs_.reserve(kInitialCapacity);
      return;
    }
    subs_ = std::move(spares.back());
    spares.pop_back();
    if (subs_.capacity() < kInitialCapacity) subs_.reserve(kInitialCapacity);
  }
  // Lives to the end of the process: a set with static storage may go after
  // any other static.
  static std::vector<std::vector<Ondrel::Subscription>>& Spares() {
    static auto* spares = new std::vector<std::vector<Ondrel::Subscription>>();
    return *spares;
  }

  std::vector<Ondrel::Subscription> subs_;
};
