#pragma once
// Handles to tweens and sequences: 8-byte values that owners keep in fields
// ("at most one sequence per purpose") and that stay safe to use after the
// tween has completed or been killed — every call on a finished tween does
// nothing and IsActive() reads false. Handles act on TweenRunner::Current().
//
// Options (ease, loops, delay, clock, target, callbacks) are set while
// building, before the tween's first update and before it joins a sequence.
// A tween inside a sequence is driven by its sequence: its clock, pause
// state and handle controls are those of the sequence.
#include "engine/handle.hpp"
#include "engine/time.hpp"
#include "engine/tween/tween_id.hpp"
#include "engine/tween/tween_record.hpp"

namespace engine {

class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(TweenId id) : id_(id) {}
  TweenId Id() const { return id_; }
  // Built and neither completed nor killed.
  bool IsActive() const;
  // Active and not paused; a tween waiting for its first update is playing.
  bool IsPlaying() const;
  // Jumps to the end at once: a tween that had not started reads its start
  // values first; end values are written; every callback of the current
  // loop's timeline that has not run yet runs once, in timeline order; then
  // OnComplete and OnKill. A tween with several loops ends where its last
  // loop would; a looping sequence and an endless loop end with their
  // current loop.
  void Complete() const;
  // Stops where it stands (values keep what they last got) and runs OnKill;
  // Kill(true) is Complete().
  void Kill(bool complete = false) const;
  bool operator==(const TweenRef&) const = default;

 protected:
  void SetPaused(bool paused) const;
  void TogglePaused() const;
  void SetLoopsOption(int loops, LoopType type) const;
  void SetDelayOption(float seconds) const;
  void SetClockOption(Clock clock) const;
  void SetTargetOption(ObjectId target) const;
  enum class Hook { Start, Update, Complete, Kill };
  void SetHook(Hook hook, TweenCallback callback) const;
  TweenId id_;
};

template <class Self>
class TweenOptions : public TweenRef {
 public:
  using TweenRef::TweenRef;
  Self Play() const {
    SetPaused(false);
    return self();
  }
  Self Pause() const {
    SetPaused(true);
    return self();
  }
  Self TogglePause() const {
    TogglePaused();
    return self();
  }
  // loops: how many times it plays (-1: endlessly). Restart plays each loop
  // from the start values read when it first started.
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
    SetLoopsOption(loops, type);
    return self();
  }
  // Seconds on its clock before it starts (and reads its start values).
  Self SetDelay(float seconds) const {
    SetDelayOption(seconds);
    return self();
  }
  // The clock that drives it: Frame (scaled, the default), UnscaledFrame or Fixed.
  Self SetUpdate(Clock clock) const {
    SetClockOption(clock);
    return self();
  }
  // Binds it to a scene object or component: once that is destroyed it never
  // writes again and ends quietly, without callbacks (inside a sequence it
  // drops out and the sequence goes on).
  Self SetTarget(ObjectId target) const {
    SetTargetOption(target);
    return self();
  }
  template <class T>
  Self SetTarget(const Handle<T>& target) const {
    SetTargetOption(target.IdOf());
    return self();
  }
  Self SetTarget(const Tracked& target) const {
    SetTargetOption(target.Id());
    return self();
  }
  // Once, when it starts (after its delay).
  Self OnStart(TweenCallback callback) const {
    SetHook(Hook::Start, std::move(callback));
    return self();
  }
  // After every step that wrote its values.
  Self OnUpdate(TweenCallback callback) const {
    SetHook(Hook::Update, std::move(callback));
    return self();
  }
  // When it reaches its end (once per loop of an enclosing sequence); not on Kill().
  Self OnComplete(TweenCallback callback) const {
    SetHook(Hook::Complete, std::move(callback));
    return self();
  }
  // When it ends by completing or by Kill(), last of all.
  Self OnKill(TweenCallback callback) const {
    SetHook(Hook::Kill, std::move(callback));
    return self();
  }

 private:
  Self self() const { return Self(id_); }
};

// A tween of one value.
class TweenHandle : public TweenOptions<TweenHandle> {
 public:
  using TweenOptions::TweenOptions;
  // Without SetEase a tween uses the global default (DefaultEase()) read when it starts.
  TweenHandle SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
};

// A timeline of tweens and callbacks placed at absolute times or appended at
// its end. It plays linearly (no easing of its own); a tween placed in it
// keeps its own easing, and its delay moves it later on the timeline.
class TweenSequence : public TweenOptions<TweenSequence> {
 public:
  using TweenOptions::TweenOptions;
  operator TweenHandle() const { return TweenHandle(id_); }
  TweenSequence Append(TweenHandle tween) const;
  TweenSequence Insert(float atTime, TweenHandle tween) const;
  // At the time where the last tween, callback or interval was placed.
  TweenSequence Join(TweenHandle tween) const;
  TweenSequence AppendInterval(float seconds) const;
  // Moves everything placed so far later by seconds.
  TweenSequence PrependInterval(float seconds) const;
  TweenSequence AppendCallback(TweenCallback callback) const;
  TweenSequence InsertCallback(float atTime, TweenCallback callback) const;
  // Seconds of one loop, as built so far.
  float Duration() const;
};

}  // namespace engine
