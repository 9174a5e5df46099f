#include "engine/physics/broad_phase.hpp"

namespace engine {
namespace {

bool Oversize(const BroadPhase::Entry& e) {
  // NaN bounds land here too: they never touch anything.
  return !(e.hi.z - e.lo.z <= BroadPhase::kOversize && e.hi.x - e.lo.x <= BroadPhase::kOversize);
}

// Moves the entries that fail keep() from one list to the other.
template <class Keep>
void MoveOut(std::vector<BroadPhase::Entry>& from, std::vector<BroadPhase::Entry>& to, Keep keep) {
  size_t kept = 0;
  for (size_t i = 0; i < from.size(); ++i) {
    if (keep(from[i]))
      from[kept++] = from[i];
    else
      to.push_back(from[i]);
  }
  from.resize(kept);
}

}  // namespace

void BroadPhase::Reserve(size_t count) {
  if (count <= room_) return;
  room_ = std::max(count, 2 * room_);
  sorted_.reserve(room_);
  oversize_.reserve(room_);
  // A box is in five columns at most (it is no wider than kOversize).
  MakeRoom(columnEntries_, 5 * room_);
  MakeRoom(starts_, kStartsRoom);
}

void BroadPhase::Remap(const std::vector<uint32_t>& newIndex) {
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
  renumber(oversize_);
  columnsStale_ = true;
}

void BroadPhase::Rebuild() {
  // Boxes that became oversize (or ordinary again) change lists; both are rare.
  MoveOut(sorted_, oversize_, [](const Entry& e) { return !Oversize(e); });
  MoveOut(oversize_, sorted_, [](const Entry& e) { return Oversize(e); });
  // Insertion sort: linear while boxes only moved a little since the last pass.
  Bounds all;
  maxSpan_ = 0;
  for (size_t i = 0; i < sorted_.size(); ++i) {
    Entry e = sorted_[i];
    if (i == 0) all = Bounds::FromMinMax(e.lo, e.hi);
    all.Encapsulate(e.lo);
    all.Encapsulate(e.hi);
    maxSpan_ = std::max(maxSpan_, e.hi.z - e.lo.z);
    size_t j = i;
    for (; j > 0 && sorted_[j - 1].lo.z > e.lo.z; --j) sorted_[j] = sorted_[j - 1];
    sorted_[j] = e;
  }
  lo_ = all.Min();
  hi_ = all.Max();
  columnsStale_ = true;
}

void BroadPhase::LayOutColumns() const {
  columnsStale_ = false;
  columnEntries_.clear();
  columnCount_ = 0;
  if (sorted_.empty()) return;
  const Vec3 lo = lo_, hi = hi_;
  float width = std::max(kColumnWidth, (hi.x - lo.x) / static_cast<float>(kMaxColumns));
  float depth = std::max(kBucketDepth, (hi.z - lo.z) / static_cast<float>(kMaxBuckets));
  originX_ = lo.x;
  inverseWidth_ = 1.0f / width;
  originZ_ = lo.z;
  inverseBucket_ = 1.0f / depth;
  bucketCount_ = static_cast<int>((hi.z - lo.z) * inverseBucket_) + 1;
  columnCount_ = static_cast<size_t>((hi.x - lo.x) * inverseWidth_) + 1;
  // Counting sort by column and bucket, stable: within a bucket the boxes
  // keep the order of sorted_. Count into the next cell, sum, place, shift back.
  const size_t stride = static_cast<size_t>(bucketCount_) + 1, cells = columnCount_ * stride;
  MakeRoom(starts_, cells + 1);
  starts_.assign(cells + 1, 0);
  size_t total = 0;
  for (const Entry& e : sorted_) {
    const size_t bucket = static_cast<size_t>(BucketOf(e.lo.z));
    for (int c = ColumnOf(e.lo.x), last = ColumnOf(e.hi.x); c <= last; ++c, ++total)
      ++starts_[static_cast<size_t>(c) * stride + bucket + 1];
  }
  for (size_t k = 1; k <= cells; ++k) starts_[k] += starts_[k - 1];
  MakeRoom(columnEntries_, total);
  columnEntries_.resize(total);
  for (const Entry& e : sorted_) {
    const size_t bucket = static_cast<size_t>(BucketOf(e.lo.z));
    const int first = ColumnOf(e.lo.x), last = ColumnOf(e.hi.x);
    for (int c = first; c <= last; ++c) {
      Entry& copy = columnEntries_[starts_[static_cast<size_t>(c) * stride + bucket]++];
      copy = e;
      copy.firstColumn = first;
    }
  }
  for (size_t k = cells; k > 0; --k) starts_[k] = starts_[k - 1];
  starts_[0] = 0;
}

}  // namespace engine
