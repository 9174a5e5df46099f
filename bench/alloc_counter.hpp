#pragma once
// Heap allocations of the whole program, counted by the counting operator new
// that every benchmark links (engine/heap/counting_new.cpp): steady-state
// paths must allocate nothing.
#include "engine/heap/heap_count.hpp"

namespace bench {
inline long long Allocations() { return static_cast<long long>(engine::heap::Allocations()); }
}  // namespace bench
