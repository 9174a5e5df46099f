// Building a sequence's timeline: children and callbacks are placed at
// absolute times before the sequence's first update.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/tween/tween_runner.hpp"

namespace engine {
using detail::kNoIndex;
using detail::RecordKind;
using detail::RecordState;
using detail::SaneTime;
using detail::SequenceItem;
using detail::TweenRecord;

// Gives the record only while the timeline may still change. In builds without asserts a refusal
// is a null return, on which the callers below leave the sequence as it is.
TweenRecord* TweenRunner::SequenceForBuilding(TweenId id) {
  TweenRecord* s = Resolve(id);
  bool ok =
      s && s->kind == RecordKind::Sequence && s->state == RecordState::Waiting && !s->started && s->parent == kNoIndex;
  assert(ok && "a sequence is built before its first update and before it joins another sequence");
  return ok ? s : nullptr;
}

void TweenRunner::AddChild(TweenId sequence, TweenId childId, float at) {
  TweenRecord* s = SequenceForBuilding(sequence);
  TweenRecord* child = Resolve(childId);
  // Comparing with s keeps a sequence from becoming its own child.
  bool ok = child && child != s && child->state == RecordState::Waiting && !child->started && child->parent == kNoIndex;
  assert(ok && "a tween joins one sequence, before its first update");
  if (!s || !ok) return;
  bool loopsFit = child->loops > 0 && (child->kind == RecordKind::Tween || child->loops == 1);
  assert(loopsFit && "inside a sequence a tween loops a finite number of times and a sequence once");
  // An endless child has loops = -1, which would make the length below negative, so it falls back
  // to one pass.
  if (!loopsFit) child->loops = 1;
  at = SaneTime(at);
  // The delay moves into the start time and is then zeroed so that it does not count twice. At 2
  // with delay 0.5, duration 1 and 3 loops, the child starts at 2.5, is 3 long, and the sequence
  // lasts at least 5.5.
  float start = at + child->delay;
  float length = child->duration * static_cast<float>(child->loops);
  child->delay = 0;
  child->parent = s->self;
  InsertItem(*s, start, length, child->self, {});
  // Stores the requested time without the child's delay, so a later Join lines up with the
  // insertion point and adds only its own delay.
  s->lastInsertAt = at;
  s->duration = std::max(s->duration, start + length);
}

void TweenRunner::AddCallback(TweenId sequence, float at, TweenCallback callback) {
  TweenRecord* s = SequenceForBuilding(sequence);
  if (!s) return;
  at = SaneTime(at);
  InsertItem(*s, at, 0, kNoIndex, std::move(callback));
  s->lastInsertAt = at;
  s->duration = std::max(s->duration, at);
}

void TweenRunner::AppendInterval(TweenId sequence, float seconds) {
  TweenRecord* s = SequenceForBuilding(sequence);
  if (!s) return;
  // The old end becomes the join point: with duration 3 and an interval of 2, a following Join
  // starts at 3 and a following Append at 5.
  s->lastInsertAt = s->duration;
  s->duration += SaneTime(seconds);
}

void TweenRunner::PrependInterval(TweenId sequence, float seconds) {
  TweenRecord* s = SequenceForBuilding(sequence);
  if (!s) return;
  float shift = SaneTime(seconds);
  // Moving every item by the same amount keeps the list sorted, so no links change.
  for (uint32_t it = s->firstItem; it != kNoIndex; it = items_[it].next) items_[it].start += shift;
  s->duration += shift;
  s->lastInsertAt += shift;
}

// Keeps the list sorted by start time. The search runs back from the tail, so adding in time order
// ends at once. With starts 0, 1, 1, 2 a new item at 1 lands after the second 1, so equal times
// keep the order of insertion.
void TweenRunner::InsertItem(TweenRecord& s, float start, float length, uint32_t child, TweenCallback callback) {
  uint32_t index = items_.Acquire();
  SequenceItem& item = items_[index];
  item.start = start;
  item.length = length;
  item.child = child;
  item.done = false;
  item.callback = std::move(callback);
  // After every item that starts at the same time or earlier.
  uint32_t after = s.lastItem;
  while (after != kNoIndex && items_[after].start > start) after = items_[after].prev;
  item.prev = after;
  item.next = after == kNoIndex ? s.firstItem : items_[after].next;
  if (after == kNoIndex)
    s.firstItem = index;
  else
    items_[after].next = index;
  if (item.next == kNoIndex)
    s.lastItem = index;
  else
    items_[item.next].prev = index;
}

}  // namespace engine
