#pragma once
// The components that run one per-frame hook, in the order in which they
// awoke. The scene keeps each list to the components that are running and
// have work for the hook, so a frame costs nothing for the rest.
//
// Iteration is defined under changes made by the hooks it calls: after an
// insertion or removal it goes on with the first component that awoke after
// the one just called. A component that starts running behind the cursor is
// reached in the same pass, one in front of it (or the one just called) is
// not, and one that stops running is not called again.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class HookList {
 public:
  struct Entry {
    uint64_t order;  // the component's awake sequence number
    Component* component;
  };

  HookList() { entries_.reserve(256); }

  void Insert(uint64_t order, Component* c) {
    entries_.insert(UpperBound(order), Entry{order, c});
    ++version_;
  }
  void Erase(uint64_t order) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                               [](const Entry& e, uint64_t o) { return e.order < o; });
    if (it == entries_.end() || it->order != order) return;
    entries_.erase(it);
    ++version_;
  }
  void Clear() {
    entries_.clear();
    ++version_;
  }
  size_t Size() const { return entries_.size(); }

  template <class Call>
  void ForEach(Call&& call) {
    for (size_t k = 0; k < entries_.size();) {
      const Entry e = entries_[k];
      const uint32_t before = version_;
      call(*e.component);
      k = version_ == before ? k + 1 : static_cast<size_t>(UpperBound(e.order) - entries_.begin());
    }
  }

 private:
  std::vector<Entry>::iterator UpperBound(uint64_t order) {
    return std::upper_bound(entries_.begin(), entries_.end(), order,
                            [](uint64_t o, const Entry& e) { return o < e.order; });
  }

  std::vector<Entry> entries_;
  uint32_t version_ = 0;
};

}  // namespace engine
