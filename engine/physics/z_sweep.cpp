#include "engine/physics/z_sweep.hpp"

namespace engine {

void ZSweep::Remap(const std::vector<uint32_t>& newIndex) {
  auto renumber = [&](std::vector<Entry>& entries) {
    size_t kept = 0;
    for (Entry& e : entries) {
      uint32_t n = e.index < newIndex.size() ? newIndex[e.index] : kRemoved;
      if (n == kRemoved) continue;
      e.index = n;
      entries[kept++] = e;
    }
    entries.resize(kept);
  };
  renumber(sorted_);
  renumber(long_);
}

void ZSweep::Rebalance() {
  // Boxes that became long (or short again) change lists; both moves are rare.
  for (size_t i = 0; i < sorted_.size();) {
    if (sorted_[i].hi.z - sorted_[i].lo.z > kLongSpan) {
      long_.push_back(sorted_[i]);
      sorted_.erase(sorted_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (size_t i = 0; i < long_.size();) {
    if (!(long_[i].hi.z - long_[i].lo.z > kLongSpan)) {
      sorted_.push_back(long_[i]);
      long_.erase(long_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Insertion sort: linear while boxes only moved a little since the last pass.
  maxSpan_ = 0;
  for (size_t i = 0; i < sorted_.size(); ++i) {
    Entry e = sorted_[i];
    maxSpan_ = std::max(maxSpan_, e.hi.z - e.lo.z);
    size_t j = i;
    for (; j > 0 && sorted_[j - 1].lo.z > e.lo.z; --j) sorted_[j] = sorted_[j - 1];
    sorted_[j] = e;
  }
}

}  // namespace engine
