// Playback of tweens and sequence timelines. A sequence pass plays the span
// (from, to] of one loop: callbacks fire when the span crosses their time
// (consecutive passes partition the timeline, so each fires once per loop),
// children start when the span reaches them and are written at the span's
// end until they finish. Items are visited in timeline order, ties in the
// order they were added.
#include <algorithm>
#include <cmath>

#include "engine/tween/tween_runner.hpp"

namespace engine {
using detail::kNoIndex;
using detail::kTimeEpsilon;
using detail::RecordKind;
using detail::RecordState;
using detail::SequenceItem;
using detail::TweenRecord;

// A lost target ends the record without callbacks, and a pause also freezes the delay. busy stays
// set during playback, so Complete() from one of the record's own callbacks only raises
// completeRequested, which the jump at the bottom acts on.
void TweenRunner::Advance(TweenRecord& r, float dt) {
  if (!TargetAlive(r)) return End(r, false);
  if (r.paused) return;
  r.busy = true;
  if (!r.started) {
    r.delayElapsed += dt;
    if (r.delayElapsed + kTimeEpsilon < r.delay) {
      r.busy = false;
      return;
    }
    // Time beyond the delay carries into playback: with a delay of 0.5 and steps of 0.2, the third
    // step reaches 0.6 and the tween starts 0.1 in.
    dt = std::max(0.0f, r.delayElapsed - r.delay);
    Start(r);
  }
  if (r.state != RecordState::Done && !r.completeRequested) {
    if (r.kind == RecordKind::Tween)
      AdvanceTween(r, dt);
    else
      AdvanceSequence(r, dt);
  }
  if (r.state != RecordState::Done && r.completeRequested) JumpToEnd(r);
  r.busy = false;
}

void TweenRunner::Start(TweenRecord& r) {
  r.started = true;
  r.state = RecordState::Running;
  if (r.kind == RecordKind::Tween) {
    if (r.ease == Ease::Default) r.ease = DefaultEase();
    if (r.ops && r.ops->capture && TargetAlive(r)) r.ops->capture(r);
  }
  if (r.onStart) r.onStart();
}

bool TweenRunner::ApplyTween(TweenRecord& r, float position) {
  if (!TargetAlive(r)) return false;
  float p = r.duration > 0 ? position / r.duration : 1.0f;
  // Yoyo flips progress before easing, so an odd loop retraces the same curve backwards: a quarter
  // into it, p is 0.75.
  if (r.loopType == LoopType::Yoyo && (r.loopsDone & 1)) p = 1 - p;
  r.ops->apply(r, EvaluateEase(r.ease, p, r.overshoot));
  return true;
}

void TweenRunner::AdvanceTween(TweenRecord& r, float dt) {
  r.position += dt;
  if (r.position + kTimeEpsilon >= r.duration) {
    if (r.duration <= kTimeEpsilon) return JumpToEnd(r);
    // A long step can cross several loops: at 0.4 of 0.5 s, a step of 0.8 gives 1.2, so 2 loops
    // pass and 0.2 remains. From the first loop, that ends a tween with 2 loops but not one with
    // 3.
    float passed = std::floor((r.position + kTimeEpsilon) / r.duration);
    bool endless = r.loops < 0;
    if (!endless && static_cast<float>(r.loopsDone) + passed >= static_cast<float>(r.loops)) return JumpToEnd(r);
    r.position = std::max(0.0f, r.position - passed * r.duration);
    int32_t loops = r.loopsDone + static_cast<int32_t>(passed);
    r.loopsDone = endless ? (loops & 1) : loops;  // an endless loop only needs its parity
  }
  if (!ApplyTween(r, r.position)) return End(r, false);
  FireUpdate(r);
}

// A step that overruns the loop is split: at 0.7 of 1 s with a step of 0.5, one pass plays to 1,
// Rewind resets the children and a second pass plays to 0.2. OnUpdate runs after the last pass,
// not once per loop.
void TweenRunner::AdvanceSequence(TweenRecord& r, float dt) {
  float target = r.position + dt;
  for (;;) {
    bool reachesEnd = target + kTimeEpsilon >= r.duration;
    float to = reachesEnd ? r.duration : target;
    // A fresh loop plays from -1, so that a callback placed at time 0 counts as crossed.
    if (!PlayPass(r, r, r.loopFresh ? -1.0f : r.position, to)) return;
    r.position = to;
    r.loopFresh = false;
    if (r.completeRequested || !reachesEnd) break;
    // Without the length test, an endless sequence of zero length would never leave this loop.
    bool last = r.duration <= kTimeEpsilon || (r.loops >= 0 && r.loopsDone + 1 >= r.loops);
    if (last) {
      FireUpdate(r);
      return Finish(r);
    }
    r.loopsDone = r.loops < 0 ? ((r.loopsDone + 1) & 1) : r.loopsDone + 1;
    target = std::max(0.0f, target - r.duration);
    r.position = 0;
    r.loopFresh = true;
    Rewind(r);
  }
  if (!r.completeRequested) FireUpdate(r);
}

// False means the root ended during the pass and the caller must stop. A callback at 0.2 fires
// when to is 0.199999, and the epsilon on from keeps the next pass from firing it again.
bool TweenRunner::PlayPass(TweenRecord& sequence, TweenRecord& root, float from, float to) {
  for (uint32_t it = sequence.firstItem; it != kNoIndex; it = items_[it].next) {
    SequenceItem& item = items_[it];
    if (item.start > to + kTimeEpsilon) break;
    if (item.child == kNoIndex) {
      if (item.start > from + kTimeEpsilon && item.callback) item.callback();
    } else if (!item.done) {
      PlayChild(item, root, to);
    }
    if (root.state == RecordState::Done) return false;
  }
  return true;
}

void TweenRunner::PlayChild(SequenceItem& item, TweenRecord& root, float to) {
  TweenRecord& child = records_[item.child];
  // A child whose object is gone drops out quietly; the timeline goes on.
  if (!TargetAlive(child)) {
    item.done = true;
    return;
  }
  if (!child.started) {
    Start(child);
    if (root.state == RecordState::Done) return;
  }
  // Position comes from timeline time, not from summed steps: a 0.4 s child with 3 loops placed at
  // 1 has local 0.9 at time 1.9, which is 0.1 into loop index 2.
  float local = std::max(0.0f, to - item.start);
  bool finished = local + kTimeEpsilon >= item.length;
  if (child.kind == RecordKind::Tween) {
    bool written;
    if (finished) {
      child.loopsDone = child.loops - 1;
      written = ApplyTween(child, child.duration);
    } else {
      float loop = child.duration > 0 ? std::floor(local / child.duration) : 0;
      child.loopsDone = static_cast<int32_t>(loop);
      written = ApplyTween(child, local - loop * child.duration);
    }
    if (!written) {
      item.done = true;
      return;
    }
  } else {
    float childTo = std::min(local, child.duration);
    if (!PlayPass(child, root, child.loopFresh ? -1.0f : child.position, childTo)) return;
    child.position = childTo;
    child.loopFresh = false;
  }
  FireUpdate(child);
  if (root.state == RecordState::Done || !finished) return;
  // The child's state stays Running: the next loop plays the same record again, and it is recycled
  // with its sequence.
  item.done = true;
  if (child.onComplete) child.onComplete();
}

// Children that never started have written nothing and are skipped. If one child takes a value
// from 0 to 1 and a later one from 1 to 2, the walk writes 1, then 0.
void TweenRunner::Rewind(TweenRecord& sequence) {
  // Latest first, so that where several children write one value the
  // earliest one's start value is what remains.
  for (uint32_t it = sequence.lastItem; it != kNoIndex; it = items_[it].prev) {
    SequenceItem& item = items_[it];
    item.done = false;
    if (item.child == kNoIndex) continue;
    TweenRecord& child = records_[item.child];
    if (!child.started) continue;
    if (child.kind == RecordKind::Tween) {
      child.loopsDone = 0;
      ApplyTween(child, 0);
    } else {
      Rewind(child);
      child.position = 0;
      child.loopFresh = true;
    }
  }
}

void TweenRunner::CompleteNow(TweenRecord& r) {
  if (!TargetAlive(r)) return End(r, false);
  r.busy = true;
  if (!r.started) Start(r);
  if (r.state != RecordState::Done) JumpToEnd(r);
  r.busy = false;
}

// An endless tween keeps the parity of its current loop, so Yoyo ends on the side that loop leads
// to. A sequence plays only what is left of its current loop.
void TweenRunner::JumpToEnd(TweenRecord& r) {
  if (r.kind == RecordKind::Tween) {
    if (r.loops > 0) r.loopsDone = r.loops - 1;
    r.position = r.duration;
    if (!ApplyTween(r, r.duration)) return End(r, false);
  } else {
    if (!PlayPass(r, r, r.loopFresh ? -1.0f : r.position, r.duration)) return;
    r.position = r.duration;
    r.loopFresh = false;
  }
  FireUpdate(r);
  Finish(r);
}

// End marks the record Done first, so Kill() or Complete() from OnComplete finds nothing and
// OnKill runs once. It gets false because OnKill must follow OnComplete.
void TweenRunner::Finish(TweenRecord& r) {
  if (r.state == RecordState::Done) return;
  End(r, false);
  if (r.onComplete) r.onComplete();
  if (r.onKill) r.onKill();
}

}  // namespace engine
