#pragma once
// The broad phase: boxes sorted by their lowest world z, the direction the
// road runs. A query scans only the boxes whose z range can reach its own;
// a box longer than kLongSpan along z is kept aside and checked by every
// query, so one long box does not widen the scan for all others. Boxes that
// move a little keep the order nearly sorted, and re-sorting costs a pass.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/bounds.hpp"

namespace engine {

class ZSweep {
 public:
  static constexpr float kLongSpan = 16.0f;
  static constexpr uint32_t kRemoved = ~uint32_t{0};

  struct Entry {
    Vec3 lo, hi;
    uint32_t index;  // the caller's number for the box
  };

  void Add(uint32_t index) { sorted_.push_back({{}, {}, index}); }
  // Renumbers after the caller compacted its boxes; newIndex[old] is kRemoved
  // for a box that is gone.
  void Remap(const std::vector<uint32_t>& newIndex);
  void Clear() {
    sorted_.clear();
    long_.clear();
  }

  // Re-reads every box (boundsOf(index) -> Bounds) and restores the order.
  template <class BoundsOf>
  void Refresh(BoundsOf&& boundsOf) {
    Reload(sorted_, boundsOf);
    Reload(long_, boundsOf);
    Rebalance();
  }

  // Calls visit(index) for every box that intersects [lo, hi] (closed).
  template <class Visit>
  void Query(Vec3 lo, Vec3 hi, Visit&& visit) const {
    auto end = std::upper_bound(sorted_.begin(), sorted_.end(), hi.z,
                                [](float z, const Entry& e) { return z < e.lo.z; });
    float reach = lo.z - maxSpan_;
    for (auto it = end; it != sorted_.begin();) {
      --it;
      if (it->lo.z < reach) break;
      if (Touches(*it, lo, hi)) visit(it->index);
    }
    for (const Entry& e : long_)
      if (Touches(e, lo, hi)) visit(e.index);
  }

  // Calls visit(a, b) once for every pair of boxes that intersect.
  template <class Visit>
  void Pairs(Visit&& visit) const {
    for (size_t i = 0; i < sorted_.size(); ++i) {
      const Entry& a = sorted_[i];
      for (size_t j = i + 1; j < sorted_.size() && sorted_[j].lo.z <= a.hi.z; ++j)
        if (Touches(sorted_[j], a.lo, a.hi)) visit(a.index, sorted_[j].index);
    }
    for (size_t i = 0; i < long_.size(); ++i) {
      for (const Entry& e : sorted_)
        if (Touches(e, long_[i].lo, long_[i].hi)) visit(long_[i].index, e.index);
      for (size_t j = i + 1; j < long_.size(); ++j)
        if (Touches(long_[j], long_[i].lo, long_[i].hi)) visit(long_[i].index, long_[j].index);
    }
  }

  size_t Size() const { return sorted_.size() + long_.size(); }

 private:
  static bool Touches(const Entry& e, Vec3 lo, Vec3 hi) {
    return e.lo.x <= hi.x && e.hi.x >= lo.x && e.lo.y <= hi.y && e.hi.y >= lo.y && e.lo.z <= hi.z && e.hi.z >= lo.z;
  }
  template <class BoundsOf>
  static void Reload(std::vector<Entry>& entries, BoundsOf& boundsOf) {
    for (Entry& e : entries) {
      Bounds b = boundsOf(e.index);
      e.lo = b.Min();
      e.hi = b.Max();
    }
  }
  void Rebalance();

  std::vector<Entry> sorted_;  // by lo.z
  std::vector<Entry> long_;
  float maxSpan_ = 0;          // longest z span in sorted_
};

}  // namespace engine
