/*
 * Buffers button changes in a ring and hands them to readers one per frame, oldest first, so a
 * quick tap spans two frames.
 */
#include "input/pointer_input.hpp"

PointerInput& PointerInput::Primary() {
  static PointerInput input;
  return input;
}

void PointerInput::OnPointerDown(engine::Vec2 pixels) { Queue(true, pixels); }

void PointerInput::OnPointerUp(engine::Vec2 pixels) { Queue(false, pixels); }

void PointerInput::OnPointerMove(engine::Vec2 pixels) { latest_ = pixels; }

void PointerInput::Queue(bool down, engine::Vec2 pixels) {
  latest_ = pixels;
  // Compared with the state after the whole queue, not down_, so a release is kept while its press
  // still waits.
  if (down == queuedDown_) return;
  queuedDown_ = down;
  if (count_ == kCapacity) {
    // Dropping two keeps the queue alternating from the current state.
    head_ = (head_ + 2) % kCapacity;
    count_ -= 2;
  }
  pending_[(head_ + count_) % kCapacity] = {down, pixels};
  ++count_;
}

void PointerInput::BeginFrame(int64_t frame) {
  if (frame == frame_) return;
  frame_ = frame;
  pressed_ = released_ = false;
  // With nothing queued, down_ keeps its value and the position follows the latest move.
  if (count_ == 0) {
    position_ = latest_;
    return;
  }
  Transition t = pending_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  down_ = t.down;
  pressed_ = t.down;
  released_ = !t.down;
  position_ = t.position;
}
