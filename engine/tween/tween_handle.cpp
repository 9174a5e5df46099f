/*
 * Carries calls on tween handles to the current TweenRunner. A handle keeps an id and looks the
 * record up again on each call, so option setters do nothing when there is no runner or the id no
 * longer resolves. Options go straight into the record once Building has admitted them. Playback
 * calls and timeline edits go to the runner, which checks the edits itself in SequenceForBuilding.
 * Chained methods return the same handle whether or not the change was accepted.
 */
#include "engine/tween/tween_handle.hpp"

#include <cassert>

#include "engine/tween/tween_runner.hpp"

namespace engine {
using detail::kNoIndex;
using detail::RecordKind;
using detail::RecordState;
using detail::TweenRecord;

namespace {
TweenRunner* Runner() { return TweenRunner::Current(); }

// The record while its options may still change: built, not started, and
// (for timing options) not yet placed in a sequence.
TweenRecord* Building(TweenId id, bool timing) {
  TweenRunner* runner = Runner();
  TweenRecord* r = runner ? runner->Resolve(id) : nullptr;
  // An id that no longer resolves is ignored quietly; only a live record in the wrong state trips
  // the assert.
  if (!r) return nullptr;
  // AddChild copies delay and loops into the item's start and length, so changing them after
  // joining would no longer match the timeline.
  bool ok = r->state == RecordState::Waiting && !r->started && (!timing || r->parent == kNoIndex);
  assert(ok && "tween options are set while building, before its first update and before it joins a sequence");
  return ok ? r : nullptr;
}
}  // namespace

bool TweenRef::IsActive() const {
  TweenRunner* runner = Runner();
  TweenRecord* r = runner ? runner->Resolve(id_) : nullptr;
  // A finished record can still resolve, so the state has to be checked as well.
  return r && r->state != RecordState::Done;
}

bool TweenRef::IsPlaying() const { return Runner() && Runner()->IsPlaying(id_); }

void TweenRef::Complete() const {
  if (TweenRunner* runner = Runner()) runner->Complete(id_);
}

void TweenRef::Kill(bool complete) const {
  if (TweenRunner* runner = Runner()) runner->Kill(id_, complete);
}

void TweenRef::SetPaused(bool paused) const {
  if (TweenRunner* runner = Runner()) runner->SetPaused(id_, paused);
}

void TweenRef::TogglePaused() const {
  if (TweenRunner* runner = Runner()) runner->TogglePause(id_);
}

void TweenRef::SetLoopsOption(int loops, LoopType type) const {
  if (TweenRecord* r = Building(id_, true)) {
    // Any negative count means endless and is stored as -1, and 0 becomes a single pass: -3 gives
    // -1, 0 gives 1, 4 stays 4.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    assert((type == LoopType::Restart || r->kind == RecordKind::Tween) && "sequences loop by restarting");
    r->loopType = r->kind == RecordKind::Tween ? type : LoopType::Restart;
  }
}

void TweenRef::SetDelayOption(float seconds) const {
  if (TweenRecord* r = Building(id_, true)) r->delay = detail::SaneTime(seconds);
}

void TweenRef::SetClockOption(Clock clock) const {
  if (TweenRecord* r = Building(id_, false)) r->clock = clock;
}

void TweenRef::SetTargetOption(ObjectId target) const {
  if (TweenRecord* r = Building(id_, false)) {
    r->target = target;
    r->hasTarget = true;
  }
}

// Each hook holds one callback, so setting it again replaces the earlier one.
void TweenRef::SetHook(Hook hook, TweenCallback callback) const {
  TweenRecord* r = Building(id_, false);
  if (!r) return;
  switch (hook) {
    case Hook::Start:
      r->onStart = std::move(callback);
      break;
    case Hook::Update:
      r->onUpdate = std::move(callback);
      // The flag mirrors whether onUpdate is set and must change with it; an empty callback clears
      // both.
      r->hasOnUpdate = static_cast<bool>(r->onUpdate);
      break;
    case Hook::Complete:
      r->onComplete = std::move(callback);
      break;
    case Hook::Kill:
      r->onKill = std::move(callback);
      break;
  }
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshoot) const {
  if (TweenRecord* r = Building(id_, false)) {
    assert(r->kind == RecordKind::Tween && "a sequence plays linearly; ease the tweens inside it");
    r->ease = ease;
    r->overshoot = overshoot;
  }
  return *this;
}

// The end is read before AddChild extends it. At duration 3, a child of 2 seconds starts at 3 and
// the next Append at 5.
TweenSequence TweenSequence::Append(TweenHandle tween) const {
  if (TweenRunner* runner = Runner())
    if (TweenRecord* s = runner->Resolve(id_)) runner->AddChild(id_, tween.Id(), s->duration);
  return *this;
}

TweenSequence TweenSequence::Insert(float atTime, TweenHandle tween) const {
  if (TweenRunner* runner = Runner()) runner->AddChild(id_, tween.Id(), atTime);
  return *this;
}

// Starts beside the latest insertion, not at the end: after an Append at 3, a Join also goes to 3,
// even if the first child runs until 5.
TweenSequence TweenSequence::Join(TweenHandle tween) const {
  if (TweenRunner* runner = Runner())
    if (TweenRecord* s = runner->Resolve(id_)) runner->AddChild(id_, tween.Id(), s->lastInsertAt);
  return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
  if (TweenRunner* runner = Runner()) runner->AppendInterval(id_, seconds);
  return *this;
}

TweenSequence TweenSequence::PrependInterval(float seconds) const {
  if (TweenRunner* runner = Runner()) runner->PrependInterval(id_, seconds);
  return *this;
}

// Takes no time, so the duration stays the same. A tween appended next without a delay gets the
// same start time but sits after the callback in the item list.
TweenSequence TweenSequence::AppendCallback(TweenCallback callback) const {
  if (TweenRunner* runner = Runner())
    if (TweenRecord* s = runner->Resolve(id_)) runner->AddCallback(id_, s->duration, std::move(callback));
  return *this;
}

TweenSequence TweenSequence::InsertCallback(float atTime, TweenCallback callback) const {
  if (TweenRunner* runner = Runner()) runner->AddCallback(id_, atTime, std::move(callback));
  return *this;
}

// Counts the delays and loops of children, as AddChild has already added them in.
float TweenSequence::Duration() const {
  TweenRunner* runner = Runner();
  TweenRecord* s = runner ? runner->Resolve(id_) : nullptr;
  return s ? s->duration : 0;
}

}  // namespace engine
