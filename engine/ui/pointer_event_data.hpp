#pragma once
// What the interface's pointer hooks receive: a press, a drag or a click of
// one pointer (a finger or a mouse button), in screen pixels from the
// bottom-left corner.
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace engine {

struct PointerEventData {
  Vec2 position;       // where the pointer is now
  Vec2 pressPosition;  // where the press began
  int pointerId = 0;   // 0 is the first finger or the mouse
  int button = 0;      // 0 primary, 1 secondary, 2 middle
  // Real time (Clock::UnscaledFrame seconds) of the press, or of the click
  // for a click; a paused or slowed game does not change it.
  double clickTime = 0;
  // Consecutive clicks on the same element, each within kMultiClickSeconds.
  int clickCount = 0;
  // The object the press landed on (the one that receives the click).
  Handle<GameObject> pressObject;

  static constexpr double kMultiClickSeconds = 0.3;
};

}  // namespace engine
