#pragma once
// The built-in player's finger. Its components post pointer events here in
// their updates; the app takes them before the next frame's update and
// feeds them through the path a person's finger takes (the interface's
// event system, then the gesture input), journaled like any other input, so
// a recorded run of the built-in player replays without it.
#include <vector>

#include "platform/host.hpp"

namespace app {

class PointerQueue {
 public:
  static PointerQueue& Instance() {
    static PointerQueue queue;
    return queue;
  }
  void Post(const platform::PointerEvent& event) { events_.push_back(event); }
  // Everything posted since the last Clear(), oldest first.
  const std::vector<platform::PointerEvent>& Pending() const { return events_; }
  // Keeps the room, so that steady play allocates nothing here.
  void Clear() { events_.clear(); }

 private:
  std::vector<platform::PointerEvent> events_;
};

// A primary-pointer event at a position, as the built-in player makes them.
inline platform::PointerEvent FingerEvent(platform::PointerEvent::Phase phase, engine::Vec2 position) {
  platform::PointerEvent e;
  e.phase = phase;
  e.position = position;
  e.isTouch = true;
  return e;
}

}  // namespace app
