/*
 * Runs each routine to its next wait and resumes it once that wait is over. The wait functions
 * fill a RoutineWait, the awaiter moves it into the promise on suspension, and Resume tests it
 * with Ready. From Start on, the scheduler owns the coroutine frame. Entries that end while a pass
 * or a routine is running stay in the list with an empty handle until Compact removes them.
 */
#include "engine/routine.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/component.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; the frame goes on.
  try {
    // Rethrowing the exception in flight lets the handlers below see its type. Since this function
    // returns normally, the coroutine goes on to its final suspension and counts as done.
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lanecode: a routine failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "lanecode: a routine failed\n");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

detail::WaitAwaiter WaitSeconds(float seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Seconds;
  w.until = Time::GameTime() + seconds;
  return {std::move(w)};
}

detail::WaitAwaiter WaitSecondsRealtime(float seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::RealSeconds;
  w.until = Time::UnscaledTime() + seconds;
  return {std::move(w)};
}

detail::WaitAwaiter NextFrame() {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Frame;
  w.frame = Time::FrameCount();
  return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Until;
  w.predicate = std::move(predicate);
  return {std::move(w)};
}

// A couple of blocks of every class a routine's frame usually falls in
// (about 17 KB, once for the program).
RoutineScheduler::RoutineScheduler() { RoutineFrames::Keep(1024, 2); }

RoutineScheduler::~RoutineScheduler() { Clear(); }

// The old wait is dropped first, and the next co_await writes a new one during resume. The final
// suspension keeps a finished frame in existence, so the caller has to destroy it.
bool RoutineScheduler::Step(Routine::HandleType h) {
  h.promise().wait = {};
  h.resume();
  return !h.done();
}

RoutineId RoutineScheduler::Start(Routine routine, Component* owner) {
  Routine::HandleType h = routine.Release();
  if (!h) return {};
  RoutineId id{nextId_++};
  // Registered before the first step so that the routine can stop itself.
  entries_.push_back({h, Handle<Component>(owner), owner, id});
  // An index, not a reference: the first step may start more routines and so reallocate entries_.
  size_t index = entries_.size() - 1;
  running_.push_back(h);
  bool alive = Step(h);
  running_.pop_back();
  Entry& e = entries_[index];
  if (!alive || e.stopped) {
    h.destroy();
    e.handle = {};
    if (!resuming_ && running_.empty()) Compact();
    return {};
  }
  return id;
}

bool RoutineScheduler::IsRunningNow(Routine::HandleType h) const {
  return std::find(running_.begin(), running_.end(), h) != running_.end();
}

void RoutineScheduler::StopEntry(Entry& e) {
  if (!e.handle) return;
  e.stopped = true;
  if (!IsRunningNow(e.handle)) {
    e.handle.destroy();
    e.handle = {};
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Entry& e : entries_)
    if (e.id == id) StopEntry(e);
  // Start and Resume hold indices into entries_ across a step, so the list may not shrink while
  // either is under way.
  if (!resuming_ && running_.empty()) Compact();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  for (Entry& e : entries_)
    if (e.ownerKey == owner) StopEntry(e);
  if (!resuming_ && running_.empty()) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return e.handle && !e.stopped;
  return false;
}

bool RoutineScheduler::Ready(const RoutineWait& wait) const {
  switch (wait.kind) {
    case RoutineWait::Kind::None: return true;
    // The small tolerance absorbs rounding: a wait until 2.0 is already over at 1.9999999995 and
    // does not cost another frame.
    case RoutineWait::Kind::Seconds: return Time::GameTime() >= wait.until - 1e-9;
    case RoutineWait::Kind::RealSeconds: return Time::UnscaledTime() >= wait.until - 1e-9;
    case RoutineWait::Kind::Frame: return Time::FrameCount() > wait.frame;
    case RoutineWait::Kind::Until: return !wait.predicate || wait.predicate();
  }
  return true;
}

void RoutineScheduler::Resume() {
  resuming_ = true;
  // The count is taken before the loop, so routines appended by a step are left for the next call.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Routine::HandleType h = entries_[i].handle;
    if (!h || entries_[i].stopped) continue;
    if (!entries_[i].owner) {  // owner destroyed without stopping it
      StopEntry(entries_[i]);
      continue;
    }
    if (!Ready(h.promise().wait)) continue;
    running_.push_back(h);
    bool alive = Step(h);
    running_.pop_back();
    // Looked up again because the step may have moved the entries.
    Entry& e = entries_[i];
    if (!alive || e.stopped) {
      h.destroy();
      e.handle = {};
    }
  }
  resuming_ = false;
  Compact();
}

void RoutineScheduler::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                 entries_.end());
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const Entry& e : entries_)
    if (e.handle && !e.stopped) ++n;
  return n;
}

// When called from inside a routine, the entries stay: the running frame is only marked, and the
// Start or Resume that stepped it destroys it afterwards.
void RoutineScheduler::Clear() {
  for (Entry& e : entries_) StopEntry(e);
  if (running_.empty()) entries_.clear();
}

}  // namespace engine
