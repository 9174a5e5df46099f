#pragma once
// An append-only list kept in blocks of a fixed number of items that never
// move: appending copies nothing that is already in, and allocates only
// when a block is full, for the next block (the first is made with the
// list). What was appended is never dropped.
#include <cstddef>
#include <memory>
#include <vector>

namespace app {

template <class T, size_t BlockItems>
class BlockLog {
 public:
  BlockLog() { Grow(); }
  void Append(const T& item) {
    if (used_ == BlockItems) Grow();
    blocks_.back()[used_++] = item;
  }
  size_t Size() const { return (blocks_.size() - 1) * BlockItems + used_; }
  bool Empty() const { return Size() == 0; }
  const T& operator[](size_t index) const { return blocks_[index / BlockItems][index % BlockItems]; }
  const T& Back() const { return (*this)[Size() - 1]; }
  // Items that fit without another block.
  size_t Room() const { return BlockItems - used_; }

 private:
  void Grow() {
    blocks_.push_back(std::unique_ptr<T[]>(new T[BlockItems]));
    used_ = 0;
  }
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t used_ = 0;
};

}  // namespace app
