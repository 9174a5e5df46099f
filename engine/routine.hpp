#pragma once
// Timed routines: coroutines owned by a component. A routine runs inside
// StartRoutine until its first wait, then resumes in the routine phase of the
// frame loop once its wait is over. It stops with its owner: when the
// component is destroyed or its object deactivated, its frame is destroyed
// without running further.
//
//   engine::Routine Spawner::SpawnLoop() {
//     while (true) { Spawn(); co_await engine::WaitSeconds(1.5f); }
//   }
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/coro.hpp"
#include "engine/handle.hpp"
#include "engine/routine_frames.hpp"
#include "engine/time.hpp"

namespace engine {

class Component;

struct RoutineWait {
  enum class Kind : uint8_t { None, Seconds, RealSeconds, Frame, Until };
  Kind kind = Kind::None;
  double until = 0;           // game time (Seconds) or real time (RealSeconds)
  int64_t frame = 0;          // frame after which it resumes (Frame)
  std::function<bool()> predicate;  // Until
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from the kept free lists (engine/routine_frames.hpp).
    static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Release(frame, size); }
  };
  using HandleType = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();
  HandleType Release() {
    HandleType h = h_;
    h_ = {};
    return h;
  }

 private:
  explicit Routine(HandleType h) : h_(h) {}
  HandleType h_{};
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time.
detail::WaitAwaiter WaitSeconds(float seconds);
// Waits this many seconds of real time.
detail::WaitAwaiter WaitSecondsRealtime(float seconds);
// Resumes in the next frame's routine phase.
detail::WaitAwaiter NextFrame();
// Resumes in the first routine phase in which the predicate holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

// Identifies a started routine so that it can be stopped early.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

// Every running routine of one scene.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineId Start(Routine routine, Component* owner);
  void Stop(RoutineId id);
  void StopOwnedBy(const Component* owner);
  bool IsRunning(RoutineId id) const;
  // Resumes every routine whose wait is over. Routines started while this
  // runs wait for the next call.
  void Resume();
  size_t Count() const;
  void Clear();

 private:
  struct Entry {
    Routine::HandleType handle;
    Handle<Component> owner;
    const Component* ownerKey = nullptr;
    RoutineId id;
    bool stopped = false;
  };
  bool Ready(const RoutineWait& wait) const;
  // Runs the routine to its next wait; false when it has finished.
  static bool Step(Routine::HandleType h);
  // A frame that is executing cannot be destroyed: it is marked and goes
  // when it next suspends.
  void StopEntry(Entry& e);
  bool IsRunningNow(Routine::HandleType h) const;
  void Compact();
  std::vector<Entry> entries_;
  std::vector<Routine::HandleType> running_;
  uint64_t nextId_ = 1;
  bool resuming_ = false;
};

}  // namespace engine
