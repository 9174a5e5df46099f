/*
 * Owns the records of tweens and sequences, steps the playing ones clock by clock and takes
 * finished ones back into the pools. A new record waits in incoming_ until an update of its clock
 * admits it to that clock's active list, which each pass compacts. Ids and list entries are
 * matched by serial, so a stale one finds nothing. Ending a record only marks it Done and queues
 * its index; the queue is flushed when the outermost Busy guard closes.
 */
#include "engine/tween/tween_runner.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {
using detail::kNoIndex;
using detail::RecordKind;
using detail::RecordState;
using detail::SaneTime;
using detail::SequenceItem;
using detail::TweenRecord;

TweenRunner*& CurrentRunner() {
  static TweenRunner* current = nullptr;
  return current;
}

// Process-wide, so that an id never matches a record of a later runner.
uint32_t NextSerial() {
  static uint32_t serial = 0;
  // Skips 0 on wrap-around, since serial 0 names nothing.
  if (++serial == 0) serial = 1;
  return serial;
}

// Clearing the serial makes leftover ids and entries miss this slot. The accessor is raw bytes and
// is not ended here, so ops->destroy must run before this clears ops.
void ResetRecord(TweenRecord& r) {
  r.serial = 0;
  r.state = RecordState::Free;
  r.kind = RecordKind::Tween;
  r.clock = Clock::Frame;
  r.ease = Ease::Default;
  r.loopType = LoopType::Restart;
  r.paused = r.started = r.hasTarget = r.hasOnUpdate = r.busy = r.completeRequested = false;
  r.loopFresh = true;
  r.parent = kNoIndex;
  r.loops = 1;
  r.loopsDone = 0;
  r.duration = r.position = r.delay = r.delayElapsed = 0;
  r.overshoot = kDefaultOvershoot;
  r.target = {};
  r.ops = nullptr;
  r.path = nullptr;
  r.pathIndex = kNoIndex;
  r.onStart.Reset();
  r.onUpdate.Reset();
  r.onComplete.Reset();
  r.onKill.Reset();
  r.firstItem = r.lastItem = kNoIndex;
  r.lastInsertAt = 0;
}
}  // namespace

TweenRunner::TweenRunner(uint32_t reserve) {
  records_.Reserve(reserve);
  items_.Reserve(reserve);
  for (auto& list : active_) list.reserve(reserve);
  incoming_.reserve(reserve);
  releases_.reserve(reserve);
  CurrentRunner() = this;
}

TweenRunner::~TweenRunner() {
  // Quietly: owners and callbacks may already be gone.
  for (uint32_t i = 0; i < records_.Capacity(); ++i)
    if (records_[i].state != RecordState::Free && records_[i].ops) records_[i].ops->destroy(records_[i]);
  if (CurrentRunner() == this) CurrentRunner() = nullptr;
}

TweenRunner* TweenRunner::Current() { return CurrentRunner(); }
void TweenRunner::MakeCurrent() { CurrentRunner() = this; }

void TweenRunner::OnFrameEnd() {
  Update(Clock::Frame, Time::DeltaTime());
  Update(Clock::UnscaledFrame, Time::UnscaledDeltaTime());
}

TweenRecord* TweenRunner::Playing(Entry e) {
  TweenRecord& r = *e.record;
  if (r.serial != e.serial || r.state == RecordState::Free || r.state == RecordState::Done) return nullptr;
  return &r;
}

// The clock is read here because it can still change after Create. Entries that ended or joined a
// sequence are dropped; those for other clocks move to the front in order.
void TweenRunner::Admit(Clock clock) {
  std::vector<Entry>& list = active_[static_cast<size_t>(clock)];
  size_t kept = 0;
  for (Entry e : incoming_) {
    TweenRecord* r = Playing(e);
    if (!r || r->parent != kNoIndex) continue;
    if (r->clock == clock)
      list.push_back(e);
    else
      incoming_[kept++] = e;
  }
  incoming_.resize(kept);
}

void TweenRunner::Update(Clock clock, float seconds) {
  assert(!updating_ && "tween updates do not nest: an update was started from a tween callback");
  if (updating_) return;
  Busy busy(*this);
  updating_ = true;
  float dt = SaneTime(seconds);
  Admit(clock);
  // Only Admit appends to this list, so the pass sees exactly the tweens that
  // were playing when it began.
  std::vector<Entry>& list = active_[static_cast<size_t>(clock)];
  // kept never passes i, so the list can be compacted in place: if the second of four has ended,
  // the others land in slots 0, 1 and 2.
  size_t count = list.size(), kept = 0;
  for (size_t i = 0; i < count; ++i) {
    Entry e = list[i];
    // The serial comes first because the slot may hold another tween by now. StepPlaying changes
    // nothing when it returns false, so Advance can still take the whole step.
    if (e.record->serial == e.serial && StepPlaying(*e.record, clock, dt)) {
      list[kept++] = e;
      continue;
    }
    TweenRecord* r = Playing(e);
    if (!r || r->parent != kNoIndex) continue;
    if (r->clock != clock) {  // moved to another clock: joins it at its next update
      incoming_.push_back(e);
      continue;
    }
    Advance(*r, dt);
    if (r->state != RecordState::Done) list[kept++] = e;
  }
  list.resize(kept);
  updating_ = false;
}

// Ids are gathered first because callbacks may build or end tweens: new ones are left alone, and
// ids that ended meanwhile do nothing. Children are left out because they go with their sequence.
void TweenRunner::KillAll(bool complete) {
  Busy busy(*this);
  std::vector<TweenId> roots;
  for (uint32_t i = 0; i < records_.Capacity(); ++i) {
    const TweenRecord& r = records_[i];
    bool live = r.state == RecordState::Waiting || r.state == RecordState::Running;
    if (live && r.parent == kNoIndex) roots.push_back({i, r.serial});
  }
  for (TweenId id : roots) Kill(id, complete);
}

TweenId TweenRunner::Create(RecordKind kind) {
  uint32_t index = records_.Acquire();
  TweenRecord& r = records_[index];
  r.serial = NextSerial();
  r.self = index;
  r.state = RecordState::Waiting;
  r.kind = kind;
  ++live_;
  incoming_.push_back({&r, r.serial});
  return {index, r.serial};
}

// A Done record still resolves until it is recycled, so callers check the state themselves.
TweenRecord* TweenRunner::Resolve(TweenId id) {
  if (id.serial == 0 || id.index >= records_.Capacity()) return nullptr;
  TweenRecord& r = records_[id.index];
  return r.serial == id.serial && r.state != RecordState::Free ? &r : nullptr;
}

TweenRecord* TweenRunner::Root(TweenId id) {
  TweenRecord* r = Resolve(id);
  if (!r || r->state == RecordState::Done) return nullptr;
  assert(r->parent == kNoIndex && "a tween inside a sequence is controlled through its sequence");
  return r->parent == kNoIndex ? r : nullptr;
}

detail::PathSlot& TweenRunner::AttachPath(TweenRecord& record) {
  uint32_t index = paths_.Acquire();
  record.pathIndex = index;
  record.path = &paths_[index];
  return *record.path;
}

// Only the outermost sequence's paused flag counts; a child's own flag is ignored, as it is in
// playback.
bool TweenRunner::IsPlaying(TweenId id) {
  TweenRecord* r = Resolve(id);
  if (!r || r->state == RecordState::Done) return false;
  while (r->parent != kNoIndex) r = &records_[r->parent];
  return !r->paused;
}

void TweenRunner::SetPaused(TweenId id, bool paused) {
  if (TweenRecord* r = Root(id)) r->paused = paused;
}

void TweenRunner::TogglePause(TweenId id) {
  if (TweenRecord* r = Root(id)) r->paused = !r->paused;
}

void TweenRunner::Complete(TweenId id) {
  TweenRecord* r = Root(id);
  if (!r) return;
  Busy busy(*this);
  // A jump from inside the record's own callback would replay a pass still in progress, so it
  // waits for Advance to see the flag.
  if (r->busy)
    r->completeRequested = true;
  else
    CompleteNow(*r);
}

void TweenRunner::Kill(TweenId id, bool complete) {
  if (complete) return Complete(id);
  TweenRecord* r = Root(id);
  if (!r) return;
  Busy busy(*this);
  End(*r, true);
}

// The Done check keeps a record from being queued twice, which would release its slot twice.
// Finish passes false and runs OnKill itself; a lost target passes false and gets no callback.
void TweenRunner::End(TweenRecord& r, bool runOnKill) {
  if (r.state == RecordState::Done) return;
  r.state = RecordState::Done;
  releases_.push_back(r.self);
  if (runOnKill && r.onKill) r.onKill();
}

void TweenRunner::Flush() {
  // Ending an accessor runs the destructors of its captures, which may call
  // back into the runner; those calls queue behind and do not flush again.
  ++depth_;
  // The size is read again each time because the queue may grow. With depth_ at 1, a Kill() from a
  // destructor goes to 2 and back to 1, so it starts no second flush.
  for (size_t i = 0; i < releases_.size(); ++i) Recycle(releases_[i]);
  releases_.clear();
  --depth_;
}

void TweenRunner::Recycle(uint32_t index) {
  TweenRecord& r = records_[index];
  for (uint32_t it = r.firstItem; it != kNoIndex;) {
    SequenceItem& item = items_[it];
    uint32_t next = item.next;
    if (item.child != kNoIndex) Recycle(item.child);
    item.callback.Reset();
    item.child = item.next = item.prev = kNoIndex;
    item.done = false;
    items_.Release(it);
    it = next;
  }
  // Must come before ResetRecord, which clears ops and pathIndex.
  if (r.ops) r.ops->destroy(r);
  if (r.pathIndex != kNoIndex) paths_.Release(r.pathIndex);
  ResetRecord(r);
  records_.Release(index);
  --live_;
}

}  // namespace engine
