#pragma once
// Storage that keeps its capacity: the physics structures are rebuilt and
// refilled every time colliders come and go, and steady traffic must not
// allocate for it. Growing makes room for twice what is needed, so that a
// count that creeps up level by level stays under its first high-water
// mark; the capacity is never given back.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
void MakeRoom(std::vector<T>& items, size_t needed) {
  if (items.capacity() < needed) items.reserve(2 * needed);
}

}  // namespace engine
