/*
 * Hands out registry slots and takes them back, reusing the most recently freed one first. An id
 * matches its slot only while the generations agree, which is how a reused slot rejects ids of its
 * former occupant.
 */
#include "engine/handle.hpp"

namespace engine {

ObjectId ObjectRegistry::Register(Tracked* object) {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = object;
  return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& slot = slots[id.index];
  // A stale id must not free a slot that now belongs to another object.
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  ++slot.generation;
  // On wrap-around 0 is skipped, as it is the generation of an empty ObjectId.
  if (slot.generation == 0) slot.generation = 1;
  FreeList().push_back(id.index);
}

ObjectId ObjectRegistry::Renew(ObjectId id) {
  auto& slots = Slots();
  // A stale or empty id comes back unchanged.
  if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return id;
  Slot& slot = slots[id.index];
  if (++slot.generation == 0) slot.generation = 1;
  return {id.index, slot.generation};
}

size_t ObjectRegistry::LiveCount() {
  size_t n = 0;
  for (const Slot& s : Slots())
    if (s.object) ++n;
  return n;
}

}  // namespace engine
