#pragma once
// A pool of T whose elements never move: it grows by whole chunks, so a
// reference stays valid while callbacks acquire more elements. Released slots
// are reused last-in first-out; their objects are kept (with whatever
// capacity they own) for the next user to reset.
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

template <class T, uint32_t ChunkSize = 128>
class StablePool {
 public:
  uint32_t Acquire() {
    if (free_.empty()) Grow();
    uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  void Release(uint32_t index) {
    assert(index < Capacity() && "releasing an index the pool never gave out");
    free_.push_back(index);
  }
  // Grows until at least n elements exist, so that acquiring them later allocates nothing.
  void Reserve(uint32_t n) {
    while (Capacity() < n) Grow();
  }
  T& operator[](uint32_t index) { return chunks_[index / ChunkSize][index % ChunkSize]; }
  const T& operator[](uint32_t index) const { return chunks_[index / ChunkSize][index % ChunkSize]; }
  uint32_t Capacity() const { return static_cast<uint32_t>(chunks_.size()) * ChunkSize; }
  uint32_t InUse() const { return Capacity() - static_cast<uint32_t>(free_.size()); }

 private:
  void Grow() {
    uint32_t base = Capacity();
    chunks_.push_back(std::make_unique<T[]>(ChunkSize));
    free_.reserve(Capacity());
    // Highest index first, so that slots are handed out in ascending order.
    for (uint32_t i = ChunkSize; i-- > 0;) free_.push_back(base + i);
  }
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::vector<uint32_t> free_;
};

}  // namespace engine
