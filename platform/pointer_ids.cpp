/*
 * Keeps a fixed table of slots in which the index of a used slot is the pointer id.
 */
#include "platform/pointer_ids.hpp"

namespace platform {

int PointerIds::Acquire(long identifier) {
  // A repeated identifier keeps its slot, so one touch never holds two ids.
  if (int existing = Find(identifier); existing >= 0) return existing;
  // Lowest free slot first: with 0 and 2 in use, the next touch gets 1.
  for (int i = 0; i < kMaxPointers; ++i) {
    if (slots_[i].used) continue;
    slots_[i] = {true, identifier};
    return i;
  }
  return -1;
}

int PointerIds::Find(long identifier) const {
  for (int i = 0; i < kMaxPointers; ++i)
    if (slots_[i].used && slots_[i].identifier == identifier) return i;
  return -1;
}

int PointerIds::Release(long identifier) {
  int id = Find(identifier);
  if (id >= 0) slots_[id].used = false;
  return id;
}

int PointerIds::ActiveCount() const {
  int count = 0;
  for (const Slot& s : slots_) count += s.used ? 1 : 0;
  return count;
}

}  // namespace platform
