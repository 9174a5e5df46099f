#include "engine/physics/column_grid.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {
namespace {

// Room left around the boxes at a rebuild, so that traffic driving on does
// not leave the grid at once.
float Padding(float span) { return std::max(8.0f, 0.25f * span); }

}  // namespace

void ColumnGrid::Layout() {
  const uint32_t count = static_cast<uint32_t>(bounds_.size());
  places_.assign(count, Place{});
  oversize_.clear();
  Vec3 lo{}, hi{};
  float widths = 0;
  size_t ordinary = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const Box& item = bounds_[i];
    if (Oversize(item.lo, item.hi)) {
      oversize_.push_back(i);
      continue;
    }
    lo = ordinary ? Vec3{std::min(lo.x, item.lo.x), 0, std::min(lo.z, item.lo.z)} : item.lo;
    hi = ordinary ? Vec3{std::max(hi.x, item.hi.x), 0, std::max(hi.z, item.hi.z)} : item.hi;
    widths += item.hi.x - item.lo.x;
    ++ordinary;
  }
  if (ordinary == 0) {
    ResizeColumns(0);
    ReserveScratch(0);
    return;
  }
  const float padX = Padding(hi.x - lo.x), padZ = Padding(hi.z - lo.z);
  const float spanX = hi.x - lo.x + 2 * padX, spanZ = hi.z - lo.z + 2 * padZ;
  // About one box wide: a box sits in one or two columns, a ray along z reads one.
  const float width = std::max({0.5f, widths / static_cast<float>(ordinary), spanX / kMaxColumns});
  // Two units deep at least: a car crosses into the next bucket every few
  // steps rather than every other one, and a ray reads a bucket more at most.
  const float depth = std::max(2.0f, spanZ / kMaxBuckets);
  originX_ = lo.x - padX;
  inverseWidth_ = 1.0f / width;
  width_ = width;
  originZ_ = lo.z - padZ;
  inverseDepth_ = 1.0f / depth;
  depth_ = depth;
  bucketCount_ = static_cast<int>(spanZ * inverseDepth_) + 1;
  const size_t columns = static_cast<size_t>(spanX * inverseWidth_) + 1, stride = static_cast<size_t>(bucketCount_) + 1;
  ResizeColumns(columns);
  lastColumn_ = static_cast<float>(columns - 1);
  lastBucket_ = static_cast<float>(bucketCount_ - 1);
  columnEnd_ = lastColumn_ + 1;
  bucketEnd_ = lastBucket_ + 1;
  // Room from the first layout on for a road's width and length (the grid
  // grows past it when a layout needs more).
  MakeRoom(starts_, std::max<size_t>(2 * columns * stride, 2 * 32 * 129));
  starts_.assign(2 * columns * stride, 0);
  maxSpans_.assign(columns, 0.0f);
  maxSpan_ = 0;
  for (size_t c = 0; c < columns; ++c) {
    Column& column = columns_[c];
    column.exact.items.clear();
    column.exact.start = starts_.data() + 2 * c * stride;
    column.turned.items.clear();
    column.turned.start = column.exact.start + stride;
    column.maxSpan = &maxSpans_[c];
  }
  // Counting sort into buckets: count, sum, place, then shift the starts back.
  for (uint32_t i = 0; i < count; ++i) {
    const Box& item = bounds_[i];
    if (Oversize(item.lo, item.hi)) continue;
    Place& p = places_[i];
    const float limit = SpanLimit(item.hi.z - item.lo.z);
    p = {ColumnOf(item.lo.x), ColumnOf(item.hi.x), BucketOf(item.lo.z), false, !exact_[i], exact_[i] != 0, limit, {}};
    Open(p);
    for (int c = p.firstColumn; c <= p.lastColumn; ++c) {
      ++RunOf(c, p).start[static_cast<size_t>(p.bucket) + 1];
      float& span = *columns_[static_cast<size_t>(c)].maxSpan;
      span = std::max(span, limit);
    }
    maxSpan_ = std::max(maxSpan_, limit);
  }
  for (Column& c : columns_)
    for (Run* run : {&c.exact, &c.turned}) {
      for (size_t b = 1; b < stride; ++b) run->start[b] += run->start[b - 1];
      run->items.resize(run->start[stride - 1]);
    }
  for (uint32_t i = 0; i < count; ++i) {
    const Place& p = places_[i];
    if (p.oversize) continue;
    const Item item{i, p.firstColumn};
    for (int c = p.firstColumn; c <= p.lastColumn; ++c) {
      Run& run = RunOf(c, p);
      run.items[run.start[static_cast<size_t>(p.bucket)]++] = item;
    }
  }
  size_t most = 0;
  for (Column& c : columns_) {
    for (Run* run : {&c.exact, &c.turned}) {
      for (size_t b = stride - 1; b > 0; --b) run->start[b] = run->start[b - 1];
      run->start[0] = 0;
    }
    most = std::max(most, c.exact.items.size() + c.turned.items.size());
  }
  ReserveScratch(most);
}

void ColumnGrid::Reserve(size_t count) {
  if (count <= room_) return;
  room_ = std::max(count, 2 * room_);
  bounds_.reserve(room_);
  exact_.reserve(room_);
  places_.reserve(room_);
  oversize_.reserve(room_);
  // Columns come and go with the layout's width: every one it can use is
  // made at once, each run with room for every box (one column may hold
  // them all), so that no layout or move allocates until the count grows.
  columns_.reserve(kMaxColumns + 1);
  spareColumns_.reserve(kMaxColumns + 1);
  maxSpans_.reserve(kMaxColumns + 1);
  while (columns_.size() + spareColumns_.size() < kMaxColumns + 1) spareColumns_.emplace_back();
  for (std::vector<Column>* list : {&columns_, &spareColumns_})
    for (Column& c : *list) {
      c.exact.items.reserve(room_);
      c.turned.items.reserve(room_);
    }
  if (scratch_.size() < room_ + 1) scratch_.resize(room_ + 1);
}

void ColumnGrid::ResizeColumns(size_t count) {
  while (columns_.size() > count) {
    spareColumns_.push_back(std::move(columns_.back()));
    columns_.pop_back();
  }
  while (columns_.size() < count) {
    if (spareColumns_.empty()) {
      columns_.emplace_back();
      continue;
    }
    columns_.push_back(std::move(spareColumns_.back()));
    spareColumns_.pop_back();
  }
}

void ColumnGrid::ReserveScratch(size_t columnItems) {
  const size_t needed = columnItems + oversize_.size() + 1;
  if (scratch_.size() < needed) scratch_.resize(std::max(needed, 2 * scratch_.size()));
}

// Walks the item one bucket at a time: it swaps with the item at the edge of
// its bucket, and the boundary moves over it.
inline void ColumnGrid::MoveAcrossBuckets(Run& run, uint32_t position, int from, int to) {
  for (; from < to; ++from) {
    uint32_t& boundary = run.start[static_cast<size_t>(from) + 1];
    std::swap(run.items[position], run.items[boundary - 1]);
    position = --boundary;
  }
  for (; from > to; --from) {
    uint32_t& boundary = run.start[static_cast<size_t>(from)];
    std::swap(run.items[position], run.items[boundary]);
    position = boundary++;
  }
}

bool ColumnGrid::MoveAcross(uint32_t index, Vec3 lo, Vec3 hi, bool exact) {
  assert(index < places_.size() && "box not in the grid");
  Place& p = places_[index];
  // Most moves that get here: a car driving on into another bucket, its
  // columns and span as they were. Only its bucket, and that window, change.
  const Window& w = p.window;
  if ((lo.x >= w.loX[0]) & (lo.x <= w.loX[1]) & (hi.x >= w.hiX[0]) & (hi.x <= w.hiX[1]) & (hi.z - lo.z <= w.span) &
      (hi.y >= lo.y) & exact) {
    const float z0 = (lo.z - originZ_) * inverseDepth_;
    if ((z0 >= 0) & (z0 < bucketEnd_)) {
      const int bucket = static_cast<int>(z0);
      bounds_[index] = {lo, hi};
      for (int c = p.firstColumn; c <= p.lastColumn; ++c) {
        Run& run = columns_[static_cast<size_t>(c)].exact;
        MoveAcrossBuckets(run, Find(run, p.bucket, index), p.bucket, bucket);
      }
      p.bucket = bucket;
      if (!CellWindow(bucket, originZ_, depth_, inverseDepth_, p.window.loZ)) p.window = Window{};
      return true;
    }
  }
  const bool oversize = Oversize(lo, hi);
  if (p.oversize) {
    if (!oversize) return false;
    bounds_[index] = {lo, hi};
    exact_[index] = exact;
    return true;
  }
  // Inside the grid, the cells are the offsets truncated (ColumnOf and
  // BucketOf clamp nothing there).
  const float x0 = (lo.x - originX_) * inverseWidth_, x1 = (hi.x - originX_) * inverseWidth_;
  const float z0 = (lo.z - originZ_) * inverseDepth_;
  if (oversize || !((x0 >= 0) & (x1 < columnEnd_) & (z0 >= 0) & (z0 < bucketEnd_))) return false;
  bounds_[index] = {lo, hi};
  exact_[index] = exact;
  const float span = SpanLimit(hi.z - lo.z);
  Place now{static_cast<int>(x0), static_cast<int>(x1), static_cast<int>(z0), false, !exact, exact, span, {}};
  maxSpan_ = std::max(maxSpan_, span);
  const bool sameColumns = now.firstColumn == p.firstColumn && now.lastColumn == p.lastColumn;
  if (sameColumns && now.turned == p.turned) {
    // Most moves of a car in one step: the same cells, or the next bucket.
    for (int c = now.firstColumn; c <= now.lastColumn; ++c) {
      if (now.bucket != p.bucket) {
        Run& run = RunOf(c, now);
        MoveAcrossBuckets(run, Find(run, p.bucket, index), p.bucket, now.bucket);
      }
      float& columnSpan = *columns_[static_cast<size_t>(c)].maxSpan;
      columnSpan = std::max(columnSpan, span);
    }
    p.bucket = now.bucket;
    p.spanLimit = std::max(p.spanLimit, span);
    // The columns' windows stand; the bucket's is made again.
    if (!(p.exactRun && p.window.span > 0 && CellWindow(p.bucket, originZ_, depth_, inverseDepth_, p.window.loZ)))
      Open(p);
    p.window.span = p.spanLimit;
    return true;
  }
  // Other columns, or a turn that starts or ends (which changes runs in
  // every column): out of the old runs, into the new ones.
  const bool sameRun = now.turned == p.turned;
  const Item moved{index, now.firstColumn};
  for (int c = p.firstColumn; c <= p.lastColumn; ++c)
    if (!sameRun || c < now.firstColumn || c > now.lastColumn) Remove(c, p, index);
  for (int c = now.firstColumn; c <= now.lastColumn; ++c) {
    if (!sameRun || c < p.firstColumn || c > p.lastColumn) {
      Insert(c, now, moved);
    } else {
      Run& run = RunOf(c, now);
      uint32_t position = Find(run, p.bucket, index);
      run.items[position] = moved;
      MoveAcrossBuckets(run, position, p.bucket, now.bucket);
    }
    float& columnSpan = *columns_[static_cast<size_t>(c)].maxSpan;
    columnSpan = std::max(columnSpan, span);
  }
  Open(now);
  p = now;
  return true;
}

bool ColumnGrid::CellWindow(int cell, float origin, float size, float inverseSize, float (&window)[2]) {
  // The offset times inverseSize grows with the value (each rounding keeps
  // the order), so a window whose ends are in the cell holds only values
  // that are. The margin keeps the ends clear of rounding at the edges.
  constexpr float kMargin = 1.0f / 1024;
  const float c = static_cast<float>(cell);
  window[0] = origin + (c + kMargin) * size;
  window[1] = origin + (c + 1 - kMargin) * size;
  const float first = (window[0] - origin) * inverseSize, last = (window[1] - origin) * inverseSize;
  return (first >= c) & (last < c + 1) & (window[0] <= window[1]);
}

void ColumnGrid::Open(Place& place) const {
  place.window = Window{};
  if (!place.exactRun) return;
  Window w;
  w.span = place.spanLimit;
  const bool cells = CellWindow(place.firstColumn, originX_, width_, inverseWidth_, w.loX) &&
                     CellWindow(place.lastColumn, originX_, width_, inverseWidth_, w.hiX) &&
                     CellWindow(place.bucket, originZ_, depth_, inverseDepth_, w.loZ);
  // The widest box the window lets through is not oversize.
  if (cells && w.hiX[1] - w.loX[0] <= kOversize) place.window = w;
}

uint32_t ColumnGrid::Find(const Run& run, int bucket, uint32_t index) const {
  uint32_t k = run.start[static_cast<size_t>(bucket)];
  const uint32_t end = run.start[static_cast<size_t>(bucket) + 1];
  while (k < end && run.items[k].index != index) ++k;
  assert(k < end && "box missing from its bucket");
  return k;
}

void ColumnGrid::Insert(int c, const Place& place, const Item& item) {
  Run& run = RunOf(c, place);
  const size_t b = static_cast<size_t>(place.bucket);
  run.items.insert(run.items.begin() + run.start[b + 1], item);
  for (size_t k = b + 1; k <= static_cast<size_t>(bucketCount_); ++k) ++run.start[k];
  const Column& column = columns_[static_cast<size_t>(c)];
  ReserveScratch(column.exact.items.size() + column.turned.items.size());
}

void ColumnGrid::Remove(int c, const Place& place, uint32_t index) {
  Run& run = RunOf(c, place);
  const size_t b = static_cast<size_t>(place.bucket);
  run.items.erase(run.items.begin() + Find(run, place.bucket, index));
  for (size_t k = b + 1; k <= static_cast<size_t>(bucketCount_); ++k) --run.start[k];
}

}  // namespace engine
