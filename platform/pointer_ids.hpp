#pragma once
// Touch identifiers as a browser reports them (arbitrary, growing numbers) to
// the pointer ids of PointerEvent: the first finger down is 0, the next 1,
// and a lifted finger's id is free for the next touch.
#include <array>

namespace platform {

class PointerIds {
 public:
  static constexpr int kMaxPointers = 10;

  // The id of a new touch; -1 when more fingers are down than tracked.
  int Acquire(long identifier);
  // The id of a touch already down; -1 for an unknown touch.
  int Find(long identifier) const;
  // Frees the touch's id and returns it; -1 for an unknown touch.
  int Release(long identifier);
  int ActiveCount() const;

 private:
  struct Slot {
    bool used = false;
    long identifier = 0;
  };
  std::array<Slot, kMaxPointers> slots_{};
};

}  // namespace platform
