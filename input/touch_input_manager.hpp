#pragma once
// Turns the primary pointer into gesture events, one gesture stream at a
// time: TapDetected, HoldStartDetected and SwipeStartDetected on the press,
// HoldEndDetected on the release, and SwipeEndDetected in the first frame in
// which the pointer is more than a tenth of the screen width away from where
// the press began (the rest of that press makes no further swipe). Runs in
// its frame update; hold durations are real time (Clock::UnscaledFrame), so a
// slowed or stopped game clock does not change them.
#include <functional>
#include <utility>

#include "core/enums.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"

class PointerInput;

// Whether a screen position (pixels, bottom-left origin) lies over an element
// of the interface canvas that accepts pointer ray casts, visible or not.
using PointerOverUIQuery = std::function<bool(engine::Vec2)>;

class TouchInputManager : public engine::Behaviour<TouchInputManager> {
 public:
  // Minimum swipe length as a fraction of the screen width.
  static constexpr float SwipeDistancePercentage = 0.1f;

  TouchInputManager();
  // The pointer this manager reads; PointerInput::Primary() by default.
  void SetPointerInput(PointerInput& input) { pointer = &input; }
  // Without a query nothing counts as over the interface.
  // Replaces the default question to the scene's UiEventSystem.
  void SetOverUIQuery(PointerOverUIQuery query) { overUIQuery = std::move(query); }

 protected:
  void Update() override;
  // A release missed while disabled must not leave a gesture open.
  void OnDisable() override;

 private:
  void CheckTap();
  void CheckHold();
  void CheckSwipe();
  bool IsOverUI(engine::Vec2 position) const;
  static SwipeDirection CalculateSwipeDirection(engine::Vec2 startPosition, engine::Vec2 endPosition);

  bool isHolding = false;
  float holdDuration = 0;
  bool isSwiping = false;
  engine::Vec2 swipeStartPosition;
  PointerInput* pointer;
  PointerOverUIQuery overUIQuery;
};
