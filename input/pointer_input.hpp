#pragma once
// The primary pointer (first finger, left mouse button) as a frame sees it.
// The app feeds it the platform's pointer events as they arrive between
// frames, in pixels from the bottom-left corner; a reader calls BeginFrame
// once per frame and then reads this frame's transitions.
//
// Each frame sees at most one button transition. A press and its release
// that arrive between the same two frames are seen in two consecutive frames
// (the press, then the release), so no reader ever misses a release and
// stays "held" forever. Redundant events (a second press while down, a
// release while up) are dropped.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/math.hpp"

class PointerInput {
 public:
  // The process-wide pointer the app feeds, and the default source of every
  // reader.
  static PointerInput& Primary();

  void OnPointerDown(engine::Vec2 pixels);
  void OnPointerMove(engine::Vec2 pixels);
  void OnPointerUp(engine::Vec2 pixels);
  // The system took the pointer away (an incoming call, a system gesture):
  // the press ends where it was.
  void OnPointerCancel(engine::Vec2 pixels) { OnPointerUp(pixels); }

  // Moves the view on to the given frame. Further calls for the same frame
  // change nothing, so several readers can share one input.
  void BeginFrame(int64_t frame);
  bool PressedThisFrame() const { return pressed_; }
  bool ReleasedThisFrame() const { return released_; }
  bool IsDown() const { return down_; }
  // Where the transition of this frame happened, else the latest position.
  engine::Vec2 Position() const { return position_; }

  // Forgets every queued event and the button state.
  void Reset() { *this = PointerInput(); }

 private:
  struct Transition {
    bool down = false;
    engine::Vec2 position;
  };
  void Queue(bool down, engine::Vec2 pixels);

  // More than a handful of taps between two frames cannot be a person; the
  // oldest pair goes first when the queue is full.
  static constexpr size_t kCapacity = 8;
  std::array<Transition, kCapacity> pending_{};
  size_t head_ = 0;
  size_t count_ = 0;
  bool queuedDown_ = false;  // the button once every queued transition is seen
  engine::Vec2 latest_;

  int64_t frame_ = -1;
  bool down_ = false;
  bool pressed_ = false;
  bool released_ = false;
  engine::Vec2 position_;
};
