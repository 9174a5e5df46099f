#pragma once
// Finds the boxes a query or another box may touch, so that the exact tests
// run on a few. Boxes are kept sorted by their lowest world z (the road's
// direction) and, for queries, also split into columns across x (about a
// lane or two wide), so a look-ahead ray scans only the boxes of its own
// column whose z range can reach it. A box longer than kOversize along z or
// across x is kept aside and checked by everything, so that one road-wide
// trigger does not widen every scan. Boxes that move a little keep the order
// nearly sorted: re-sorting after a move costs one pass. The columns are laid
// out at the first query after a change, so steps that only look for
// contacts (which read the sorted list) do not pay for them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/bounds.hpp"
#include "engine/physics/room.hpp"
#include "engine/physics/yaw_box.hpp"

namespace engine {

class BroadPhase {
 public:
  static constexpr float kOversize = 16.0f;
  static constexpr float kColumnWidth = 4.0f;
  static constexpr int kMaxColumns = 64;
  static constexpr float kBucketDepth = 4.0f;
  static constexpr int kMaxBuckets = 1024;
  static constexpr uint32_t kRemoved = ~uint32_t{0};
  // Column and bucket cells the query index has room for from the first
  // box on: a road's width and length (it grows past them as it needs).
  static constexpr size_t kStartsRoom = 4096;

  struct Entry {
    Vec3 lo, hi;     // axis-aligned bounds of box
    YawBox box;
    uint32_t index;  // the caller's number for the box
    int firstColumn;  // the leftmost column that holds it
  };

  void Add(uint32_t index) {
    Reserve(sorted_.size() + oversize_.size() + 1);
    sorted_.push_back({{}, {}, {}, index, 0});
  }
  // Room for count boxes (or more) in both lists and in each column, kept
  // from then on, so that relaying the columns allocates nothing.
  void Reserve(size_t count);
  size_t Size() const { return sorted_.size() + oversize_.size(); }
  // Renumbers after the caller compacted its boxes; newIndex[old] is kRemoved
  // for a box that is gone.
  void Remap(const std::vector<uint32_t>& newIndex);

  // Re-reads every box (boxOf(index) -> YawBox) and restores the order.
  template <class BoxOf>
  void Refresh(BoxOf&& boxOf) {
    Reload(sorted_, boxOf);
    Reload(oversize_, boxOf);
    Rebuild();
  }

  // Calls visit(entry, reportHere) for every box that may intersect [lo, hi]
  // (a superset: the caller tests each). reportHere is false for the extra
  // sightings of a box held by several columns that the query spans, so a
  // caller that counts only those with reportHere sees each box once.
  template <class Visit>
  void Candidates(Vec3 lo, Vec3 hi, Visit&& visit) const {
    if (columnsStale_) LayOutColumns();
    if (columnCount_ > 0) {
      int first = ColumnOf(lo.x), last = ColumnOf(hi.x);
      size_t from = static_cast<size_t>(BucketOf(lo.z - maxSpan_));
      size_t to = static_cast<size_t>(BucketOf(hi.z)) + 1;
      for (int c = first; c <= last; ++c) {
        const uint32_t* start = starts_.data() + static_cast<size_t>(c) * (static_cast<size_t>(bucketCount_) + 1);
        const Entry* entries = columnEntries_.data();
        for (uint32_t k = start[from], end = start[to]; k < end; ++k)
          visit(entries[k], (c == first) | (entries[k].firstColumn == c));
      }
    }
    for (const Entry& e : oversize_) visit(e, true);
  }

  // Calls visit(entry) once for every box that intersects [lo, hi] (closed).
  template <class Visit>
  void Query(Vec3 lo, Vec3 hi, Visit&& visit) const {
    Candidates(lo, hi, [&](const Entry& e, bool reportHere) {
      if (reportHere && Touches(e, lo, hi)) visit(e);
    });
  }

  // Calls visit(a, b) once for every pair of boxes whose bounds intersect.
  template <class Visit>
  void Pairs(Visit&& visit) const {
    for (size_t i = 0; i < sorted_.size(); ++i) {
      const Entry& a = sorted_[i];
      for (size_t j = i + 1; j < sorted_.size() && sorted_[j].lo.z <= a.hi.z; ++j)
        if (Touches(sorted_[j], a.lo, a.hi)) visit(a, sorted_[j]);
    }
    for (size_t i = 0; i < oversize_.size(); ++i) {
      const Entry& a = oversize_[i];
      for (const Entry& e : sorted_)
        if (Touches(e, a.lo, a.hi)) visit(a, e);
      for (size_t j = i + 1; j < oversize_.size(); ++j)
        if (Touches(oversize_[j], a.lo, a.hi)) visit(a, oversize_[j]);
    }
  }

 private:
  static bool Touches(const Entry& e, Vec3 lo, Vec3 hi) {
    // Non-short-circuit: one branch instead of six poorly predicted ones.
    return (e.lo.x <= hi.x) & (e.hi.x >= lo.x) & (e.lo.z <= hi.z) & (e.hi.z >= lo.z) & (e.lo.y <= hi.y) &
           (e.hi.y >= lo.y);
  }
  static int Cell(float offset, float inverseSize, int count) {
    float c = offset * inverseSize;
    if (!(c >= 0)) return 0;
    return c >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(c);
  }
  int ColumnOf(float x) const { return Cell(x - originX_, inverseWidth_, static_cast<int>(columnCount_)); }
  int BucketOf(float z) const { return Cell(z - originZ_, inverseBucket_, bucketCount_); }
  template <class BoxOf>
  static void Reload(std::vector<Entry>& entries, BoxOf& boxOf) {
    for (Entry& e : entries) {
      e.box = boxOf(e.index);
      Bounds b = e.box.Aabb();
      e.lo = b.Min();
      e.hi = b.Max();
    }
  }
  void Rebuild();
  void LayOutColumns() const;

  std::vector<Entry> sorted_;    // every ordinary box, by lo.z
  std::vector<Entry> oversize_;
  size_t room_ = 0;
  float maxSpan_ = 0;            // longest z span among the ordinary boxes
  Vec3 lo_{}, hi_{};             // bounds of the ordinary boxes
  // The query index, derived from sorted_ when a query first needs it: the
  // ordinary boxes that reach into each strip across x, column after column,
  // each column sorted by lo.z and indexed by buckets of z. Column c's
  // bucket b holds columnEntries_[start[b], start[b + 1]) with start at
  // starts_[c * (bucketCount_ + 1)], so a query finds its range without a
  // search. Both lists keep their storage from one layout to the next.
  mutable std::vector<Entry> columnEntries_;
  mutable std::vector<uint32_t> starts_;
  mutable size_t columnCount_ = 0;
  mutable bool columnsStale_ = false;
  mutable float originX_ = 0;
  mutable float inverseWidth_ = 1 / kColumnWidth;
  mutable float originZ_ = 0;
  mutable float inverseBucket_ = 1 / kBucketDepth;
  mutable int bucketCount_ = 1;
};

}  // namespace engine
