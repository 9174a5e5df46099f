#pragma once
// The index that ray casts search: axis-aligned boxes in columns across x
// (about one box wide, so a look-ahead ray along z reads only its own lane)
// and, inside each column, grouped by buckets of their lowest z, so a query
// reads one contiguous run of a column. Only boxes whose bounds are the box
// itself (unturned ones) are bucketed: a ray along +z can then start at its
// own origin, as such a box that begins behind it cannot be entered. Turned
// boxes (a car changing lanes) are few and kept in a short list per column.
// A box that moves is updated where it is: within its bucket it is
// rewritten, into a neighbouring bucket it swaps across the boundary, and
// into other columns or the other list it is inserted and removed; only
// boxes that become oversize, or leave the grid's (padded) extent, need a
// rebuild. Boxes longer than kOversize along z or across x (road-wide
// triggers, long barriers) are kept aside and checked by every query.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class ColumnGrid {
 public:
  static constexpr float kOversize = 16.0f;
  static constexpr int kMaxColumns = 64;
  static constexpr int kMaxBuckets = 512;

  // One box a ray along z enters, at distance from the ray's origin, and
  // the normal of the face it enters through (which lies flat).
  struct LineHit {
    uint32_t index;
    float distance;
    float normalX, normalZ;
  };

  // Forgets every box and re-reads them: boundsOf(i) -> Bounds for i < count.
  // Exact bounds are the box itself (an unturned box), so that a ray along z
  // is tested against them alone.
  template <class BoundsOf>
  void Rebuild(uint32_t count, BoundsOf&& boundsOf) {
    items_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      bool exact = false;
      items_[i] = {{}, {}, i, 0, false};
      boundsOf(i, items_[i].lo, items_[i].hi, exact);
      items_[i].exact = exact;
    }
    Layout();
  }

  // Box index now has the bounds [lo, hi]. False when the grid cannot take
  // the move in place: the caller rebuilds it before the next query.
  bool Move(uint32_t index, Vec3 lo, Vec3 hi, bool exact);

  // Calls visit(index) once for every box whose bounds intersect [lo, hi]
  // (closed), column by column, then the oversize boxes.
  template <class Visit>
  void Query(Vec3 lo, Vec3 hi, Visit&& visit) const {
    if (!columns_.empty()) {
      const int first = ColumnOf(lo.x), last = ColumnOf(hi.x);
      const int to = BucketOf(hi.z) + 1;
      for (int c = first; c <= last; ++c) {
        const Column& column = columns_[static_cast<size_t>(c)];
        const Item* items = column.items.data();
        const uint32_t end = column.start[static_cast<size_t>(to)];
        for (uint32_t k = column.start[static_cast<size_t>(BucketOf(lo.z - *column.maxSpan))]; k < end; ++k) {
          const Item& item = items[k];
          if (Touches(item, lo, hi) & ((c == first) | (item.firstColumn == c))) visit(item.index);
        }
        for (const Item& item : column.turned)
          if (Touches(item, lo, hi) & ((c == first) | (item.firstColumn == c))) visit(item.index);
      }
    }
    for (const Item& item : oversize_)
      if (Touches(item, lo, hi)) visit(item.index);
  }

  // The boxes entered by the ray from origin along +z (forward) or -z within
  // length, in no particular order: LineHits()[0, count). Exact boxes are
  // decided here from their world bounds without a branch on the answer (a
  // distance may differ from the box-space test in its last bit); for the
  // others enters(index, hit) decides and fills in distance and normal.
  template <class Enters>
  size_t CastAlongZ(float x, float y, float z, bool forward, float length, Enters&& enters) const {
    return forward ? CastAlongZ<true>(x, y, z, length, enters) : CastAlongZ<false>(x, y, z, length, enters);
  }
  LineHit* LineHits() const { return scratch_.data(); }

  size_t ColumnCount() const { return columns_.size(); }

 private:
  struct Item {
    Vec3 lo, hi;
    uint32_t index;
    int16_t firstColumn;  // the leftmost column that holds the box
    bool exact;           // the bounds are the box
  };
  struct Column {
    std::vector<Item> items;   // exact ones, grouped by bucket
    std::vector<Item> turned;  // the others, in no order
    uint32_t* start;           // into starts_: items of bucket b are [start[b], start[b + 1])
    float* maxSpan;            // into maxSpans_: the longest z span of its boxes
  };
  // Where a box is held: its columns and bucket, or the oversize list.
  struct Place {
    int firstColumn = 0, lastColumn = -1;
    int bucket = 0;
    bool oversize = true;
    bool turned = false;  // in the columns' turned lists, not their buckets
  };

  static constexpr int kTurnedList = -1;  // in place of a bucket: the column's turned boxes

  static bool Touches(const Item& e, Vec3 lo, Vec3 hi) {
    // Non-short-circuit: one branch instead of six poorly predicted ones.
    return (e.lo.x <= hi.x) & (e.hi.x >= lo.x) & (e.lo.z <= hi.z) & (e.hi.z >= lo.z) & (e.lo.y <= hi.y) &
           (e.hi.y >= lo.y);
  }
  static bool TouchesLine(const Item& e, float x, float y, float lo, float hi) {
    return (e.lo.x <= x) & (e.hi.x >= x) & (e.lo.z <= hi) & (e.hi.z >= lo) & (e.lo.y <= y) & (e.hi.y >= y);
  }
  static bool Oversize(Vec3 lo, Vec3 hi) {
    // NaN bounds land here too: they never touch anything.
    return !(hi.z - lo.z <= kOversize && hi.x - lo.x <= kOversize);
  }
  // The cell of an offset, clamped to [0, last]; NaN goes to 0.
  static int Cell(float offset, float inverseSize, float last) {
    return static_cast<int>(std::min(std::max(0.0f, offset * inverseSize), last));
  }
  int ColumnOf(float x) const { return Cell(x - originX_, inverseWidth_, lastColumn_); }
  int BucketOf(float z) const { return Cell(z - originZ_, inverseDepth_, lastBucket_); }
  // Whether the cells of [lo, hi] lie inside the grid without clamping.
  bool Inside(Vec3 lo, Vec3 hi) const;

  template <bool kForward, class Enters>
  size_t CastAlongZ(float x, float y, float z, float length, Enters& enters) const {
    const float lo = kForward ? z : z - length, hi = kForward ? z + length : z;
    LineHit* hits = scratch_.data();
    size_t count = 0;
    auto consider = [&](const Item& item) {
      const bool across = (item.lo.x <= x) & (item.hi.x >= x) & (item.lo.y <= y) & (item.hi.y >= y);
      if (item.exact) {
        const float enter = kForward ? item.lo.z - z : z - item.hi.z;
        hits[count] = {item.index, enter, 0.0f, kForward ? -1.0f : 1.0f};
        count += across & (enter >= 0.0f) & (enter <= length);
      } else if (across & (item.lo.z <= hi) & (item.hi.z >= lo) && enters(item.index, hits[count])) {
        hits[count++].index = item.index;
      }
    };
    if (!columns_.empty()) {
      const Column& column = columns_[static_cast<size_t>(ColumnOf(x))];
      const uint32_t* start = column.start;
      const Item* items = column.items.data();
      // An unturned box is entered at its near face: forward, one that
      // starts behind the origin is never entered; backward, one that
      // starts up to the longest span before the ray's far end may be.
      const Item* end = items + start[BucketOf(hi) + 1];
      for (const Item* item = items + start[BucketOf(kForward ? lo : lo - maxSpan_)]; item != end; ++item) {
        const bool across = (item->lo.x <= x) & (item->hi.x >= x) & (item->lo.y <= y) & (item->hi.y >= y);
        const float enter = kForward ? item->lo.z - z : z - item->hi.z;
        hits[count] = {item->index, enter, 0.0f, kForward ? -1.0f : 1.0f};
        count += across & (enter >= 0.0f) & (enter <= length);
      }
      for (const Item& item : column.turned) consider(item);
    }
    for (const Item& item : oversize_) consider(item);
    return count;
  }

  void Layout();
  void ReserveScratch(size_t columnItems);
  void Insert(int column, int bucket, const Item& item);
  void Remove(int column, int bucket, uint32_t index);
  // Takes the box out of every column it is held in, or puts it in.
  void RemoveFromColumns(const Place& place, uint32_t index);
  void InsertIntoColumns(const Place& place, const Item& item);
  uint32_t Find(const Column& column, int bucket, uint32_t index) const;
  void MoveAcrossBuckets(Column& column, uint32_t position, int from, int to);

  std::vector<Item> items_;    // scratch for rebuilds: one per box
  std::vector<Place> places_;  // by box index
  std::vector<Column> columns_;
  std::vector<uint32_t> starts_;  // of all columns, bucketCount_ + 1 each
  std::vector<float> maxSpans_;   // by column
  float maxSpan_ = 0;             // of them all: a ray along z needs no column to start
  std::vector<Item> oversize_;
  // Room for every box one ray along z can meet: a column and the oversize ones.
  mutable std::vector<LineHit> scratch_;
  float originX_ = 0, inverseWidth_ = 1;
  float originZ_ = 0, inverseDepth_ = 1;
  int bucketCount_ = 1;
  size_t stride_ = 2;  // bucketCount_ + 1
  float lastColumn_ = 0, lastBucket_ = 0;
};

}  // namespace engine
