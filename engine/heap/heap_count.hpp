#pragma once
// Heap allocations made by the whole program, as counted by the counting
// operator new (engine/heap/counting_new.cpp). Only programs that link that
// object count (the game and the benchmarks); elsewhere IsCounting() is false
// and the count stays 0. Counting costs one relaxed atomic add per allocation.
#include <atomic>
#include <cstdint>

namespace engine::heap {

namespace detail {
inline std::atomic<uint64_t> allocations{0};
inline bool counting = false;
inline std::atomic<void (*)()> observer{nullptr};
}  // namespace detail

inline uint64_t Allocations() { return detail::allocations.load(std::memory_order_relaxed); }
inline bool IsCounting() { return detail::counting; }
// Called after the count of every allocation, on the allocating thread, until
// replaced (null: nothing). For tests that ask who allocated; an observer
// that allocates must guard against calling itself.
inline void SetAllocationObserver(void (*observer)()) { detail::observer.store(observer); }

}  // namespace engine::heap
