#pragma once
// The index that ray casts search: axis-aligned boxes in columns across x
// (about one box wide, so a look-ahead ray along z reads only its own lane)
// and, inside each column, grouped by buckets of their lowest z, so a query
// reads one contiguous run of a column. Each column keeps two such runs:
// boxes whose bounds are the box itself (unturned ones), and the others, so
// that a ray along +z reads unturned boxes from its own origin on (one that
// begins behind it cannot be entered) and only turned ones (a car changing
// lanes) from the longest span behind it. The runs hold box numbers; the
// bounds of every box sit in one array by number, so a box that moves within
// its cells (a car driving on, most steps) costs one write. One that moves
// further is updated where it is: into a neighbouring bucket it swaps across
// the boundary, into other columns or runs it is inserted and removed; only
// boxes that become oversize, or leave the grid's (padded) extent, need a
// rebuild. Boxes longer than kOversize along z or across x
// (road-wide triggers, long barriers) are kept aside and checked by every
// query.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math.hpp"
#include "engine/physics/room.hpp"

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
    Reserve(count);
    bounds_.resize(count);
    exact_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      bool exact = false;
      boundsOf(i, bounds_[i].lo, bounds_[i].hi, exact);
      exact_[i] = exact;
    }
    Layout();
  }

  // Box index now has the bounds [lo, hi]. False when the grid cannot take
  // the move in place: the caller rebuilds it before the next query.
  bool Move(uint32_t index, Vec3 lo, Vec3 hi, bool exact) {
    return MoveWithin(index, lo, hi, exact) || MoveAcross(index, lo, hi, exact);
  }
  // The move of most steps, inline: an unturned box that stays in its
  // cells, its span within what its columns allow for already, so that
  // nothing but its bounds is written. False (and nothing done) otherwise:
  // Move() then takes it further. Inside the grid, the cells are the offsets
  // truncated (ColumnOf and BucketOf clamp nothing there). NaN bounds fail a
  // test here.
  bool MoveWithin(uint32_t index, Vec3 lo, Vec3 hi, bool exact) {
    const Window& w = places_[index].window;
    if (!((lo.x >= w.loX[0]) & (lo.x <= w.loX[1]) & (hi.x >= w.hiX[0]) & (hi.x <= w.hiX[1]) & (lo.z >= w.loZ[0]) &
          (lo.z <= w.loZ[1]) & (hi.z - lo.z <= w.span) & (hi.y >= lo.y) & exact))
      return false;
    bounds_[index] = {lo, hi};
    return true;
  }

  // Calls visit(index) once for every box whose bounds intersect [lo, hi]
  // (closed), column by column, then the oversize boxes.
  template <class Visit>
  void Query(Vec3 lo, Vec3 hi, Visit&& visit) const {
    if (!columns_.empty()) {
      const int first = ColumnOf(lo.x), last = ColumnOf(hi.x);
      const int to = BucketOf(hi.z) + 1;
      for (int c = first; c <= last; ++c) {
        const Column& column = columns_[static_cast<size_t>(c)];
        const size_t from = static_cast<size_t>(BucketOf(lo.z - *column.maxSpan));
        for (const Run* run : {&column.exact, &column.turned}) {
          const Item* items = run->items.data();
          for (uint32_t k = run->start[from], end = run->start[static_cast<size_t>(to)]; k < end; ++k) {
            const Item& item = items[k];
            if (Touches(bounds_[item.index], lo, hi) & ((c == first) | (item.firstColumn == c))) visit(item.index);
          }
        }
      }
    }
    for (uint32_t index : oversize_)
      if (Touches(bounds_[index], lo, hi)) visit(index);
  }

  // The boxes entered by the ray from origin along +z (forward) or -z within
  // length, in no particular order: LineHits()[0, count). Exact boxes are
  // decided here from their world bounds without a branch on the answer (a
  // distance may differ from the box-space test in its last bit); for the
  // others enters(index, hit) decides and fills in distance and normal.
  template <class Enters>
  [[gnu::always_inline]] size_t CastAlongZ(float x, float y, float z, bool forward, float length,
                                           Enters&& enters) const {
    return forward ? CastAlongZ<true>(x, y, z, length, enters) : CastAlongZ<false>(x, y, z, length, enters);
  }
  LineHit* LineHits() const { return scratch_.data(); }

  size_t ColumnCount() const { return columns_.size(); }
  // Room for count boxes (or more) in every list and in each column, kept
  // from then on: rebuilds and moves of up to that many boxes allocate
  // nothing, whatever columns and buckets they fall in.
  void Reserve(size_t count);
  size_t Room() const { return room_; }

 private:
  struct Box {
    Vec3 lo, hi;
  };
  // A box's place in a run: its bounds are bounds_[index].
  struct Item {
    uint32_t index;
    int32_t firstColumn;  // the leftmost column that holds the box
  };
  struct Run {
    std::vector<Item> items;  // grouped by bucket
    uint32_t* start;          // into starts_: items of bucket b are [start[b], start[b + 1])
  };
  struct Column {
    Run exact, turned;
    float* maxSpan;  // into maxSpans_: the longest z span of its boxes
  };
  // Where a box is held: its columns and bucket, or the oversize list.
  // Where the bounds of a box in an exact run may move and leave it in
  // place (closed intervals; empty for the other boxes): its low x, high x
  // and low z keep their cells, it stays inside the grid and short of
  // oversize, and its z span stays within what its columns allow for.
  struct Window {
    float loX[2] = {1, 0}, hiX[2] = {1, 0}, loZ[2] = {1, 0};
    float span = 0;
  };
  struct Place {
    int firstColumn = 0, lastColumn = -1;
    int bucket = 0;
    bool oversize = true;
    bool turned = false;    // in the columns' turned runs
    bool exactRun = false;  // in the columns' exact runs (neither oversize nor turned)
    float spanLimit = 0;    // its columns' longest spans are at least this
    Window window;
  };
  // What a box of the given z span lets its columns' longest spans grow to:
  // a little more, so that its span may change in its last bits as it
  // moves without touching them again. A longer recorded span only makes
  // queries read a little more of a run.
  static float SpanLimit(float span) { return std::min(kOversize, span + std::max(span, 1.0f) * (1.0f / 4096)); }

  static bool Touches(const Box& e, Vec3 lo, Vec3 hi) {
    // Non-short-circuit: one branch instead of six poorly predicted ones.
    return (e.lo.x <= hi.x) & (e.hi.x >= lo.x) & (e.lo.z <= hi.z) & (e.hi.z >= lo.z) & (e.lo.y <= hi.y) &
           (e.hi.y >= lo.y);
  }
  static bool Oversize(Vec3 lo, Vec3 hi) {
    // NaN bounds land here too: they never touch anything, and the runs
    // rely on bounds that compare.
    return !(hi.z - lo.z <= kOversize && hi.x - lo.x <= kOversize && hi.y >= lo.y);
  }
  // The cell of an offset, clamped to [0, last]; NaN goes to 0.
  static int Cell(float offset, float inverseSize, float last) {
    return static_cast<int>(std::min(std::max(0.0f, offset * inverseSize), last));
  }
  int ColumnOf(float x) const { return Cell(x - originX_, inverseWidth_, lastColumn_); }
  int BucketOf(float z) const { return Cell(z - originZ_, inverseDepth_, lastBucket_); }

  // Inlined into the caller's own scan, which it is the whole of.
  template <bool kForward, class Enters>
  [[gnu::always_inline]] size_t CastAlongZ(float x, float y, float z, float length, Enters& enters) const {
    const float lo = kForward ? z : z - length, hi = kForward ? z + length : z;
    LineHit* hits = scratch_.data();
    size_t count = 0;
    const Box* bounds = bounds_.data();
    auto consider = [&](uint32_t index) {
      const Box& b = bounds[index];
      const bool across = (b.lo.x <= x) & (b.hi.x >= x) & (b.lo.y <= y) & (b.hi.y >= y);
      if (exact_[index]) {
        const float enter = kForward ? b.lo.z - z : z - b.hi.z;
        hits[count] = {index, enter, 0.0f, kForward ? -1.0f : 1.0f};
        count += across & (enter >= 0.0f) & (enter <= length);
      } else if (across & (b.lo.z <= hi) & (b.hi.z >= lo) && enters(index, hits[count])) {
        hits[count++].index = index;
      }
    };
    if (!columns_.empty()) {
      const Column& column = columns_[static_cast<size_t>(ColumnOf(x))];
      const size_t to = static_cast<size_t>(BucketOf(hi)) + 1;
      // An unturned box is entered at its near face: forward, one that
      // starts behind the origin is never entered; backward, one that
      // starts up to the longest span before the ray's far end may be.
      auto back = [&] { return static_cast<size_t>(BucketOf(lo - maxSpan_)); };
      const Item* item = column.exact.items.data();
      const Item* end = item + column.exact.start[to];
      for (item += column.exact.start[kForward ? static_cast<size_t>(BucketOf(lo)) : back()]; item != end; ++item) {
        // Bounds and ray are finite, so "a <= b" is "a - b <= 0": the six
        // tests become one comparison of the largest difference.
        const Box& b = bounds[item->index];
        const float enter = kForward ? b.lo.z - z : z - b.hi.z;
        const float across = std::max(std::max(b.lo.x - x, x - b.hi.x), std::max(b.lo.y - y, y - b.hi.y));
        hits[count] = {item->index, enter, 0.0f, kForward ? -1.0f : 1.0f};
        count += std::max(across, std::max(-enter, enter - length)) <= 0.0f;
      }
      const Run& turned = column.turned;
      if (!turned.items.empty())
        for (uint32_t k = turned.start[back()], last = turned.start[to]; k < last; ++k) consider(turned.items[k].index);
    }
    for (uint32_t index : oversize_) consider(index);
    return count;
  }

  bool MoveAcross(uint32_t index, Vec3 lo, Vec3 hi, bool exact);
  void Open(Place& place) const;
  // Values whose offsets from origin, times inverseSize, fall in
  // [cell, cell + 1): a little inside the cell's edges, checked at both ends.
  static bool CellWindow(int cell, float origin, float size, float inverseSize, float (&window)[2]);
  void Layout();
  void ReserveScratch(size_t columnItems);
  Run& RunOf(int column, const Place& place) {
    Column& c = columns_[static_cast<size_t>(column)];
    return place.turned ? c.turned : c.exact;
  }
  // Puts the box into, or takes it out of, its run in column c.
  void Insert(int c, const Place& place, const Item& item);
  void Remove(int c, const Place& place, uint32_t index);
  uint32_t Find(const Run& run, int bucket, uint32_t index) const;
  void MoveAcrossBuckets(Run& run, uint32_t position, int from, int to);
  void ResizeColumns(size_t count);

  std::vector<Box> bounds_;     // by box index
  std::vector<char> exact_;     // by box index: its bounds are the box
  std::vector<Place> places_;   // by box index
  std::vector<Column> columns_;
  // Columns left over from a wider layout, kept with their runs' storage so
  // that rebuilds in steady traffic allocate nothing.
  std::vector<Column> spareColumns_;
  std::vector<uint32_t> starts_;  // of all runs, bucketCount_ + 1 each
  std::vector<float> maxSpans_;   // by column
  float maxSpan_ = 0;             // of them all: a ray along z needs no column to start
  std::vector<uint32_t> oversize_;
  size_t room_ = 0;  // of every list by box and of each column's runs
  // Room for every box one ray along z can meet: a column and the oversize ones.
  mutable std::vector<LineHit> scratch_;
  float originX_ = 0, inverseWidth_ = 1, width_ = 1;
  float originZ_ = 0, inverseDepth_ = 1, depth_ = 1;
  int bucketCount_ = 1;
  float lastColumn_ = 0, lastBucket_ = 0;
  float columnEnd_ = 1, bucketEnd_ = 1;  // lastColumn_ + 1, lastBucket_ + 1
};

}  // namespace engine
