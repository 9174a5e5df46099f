/*
 * Polls one pointer each frame and turns it into gesture events through three independent checks.
 * Update must open the pointer's frame first, because the checks then read its press, release and
 * position. The hold and swipe checks are small state machines: a press opens them, and their
 * flags carry the gesture over to later frames. Each event also carries an answer from IsOverUI.
 */
#include "input/touch_input_manager.hpp"

#include "engine/ui/ui_event_system.hpp"

#include <cmath>

#include "core/events/input_events.hpp"
#include "engine/app_info.hpp"
#include "engine/time.hpp"
#include "input/pointer_input.hpp"

TouchInputManager::TouchInputManager() : pointer(&PointerInput::Primary()) {}

void TouchInputManager::Update() {
  pointer->BeginFrame(engine::Time::FrameCount());
  CheckTap();
  CheckHold();
  CheckSwipe();
}

void TouchInputManager::OnDisable() {
  // No HoldEndDetected goes out for a hold cut off here; either gesture opens again only on a new
  // press.
  isHolding = false;
  isSwiping = false;
}

void TouchInputManager::CheckTap() {
  if (!pointer->PressedThisFrame()) return;
  engine::Vec2 position = pointer->Position();
  TapDetected::Invoke(TapDetected(position, IsOverUI(position)));
}

void TouchInputManager::CheckHold() {
  engine::Vec2 position = pointer->Position();
  if (!isHolding) {
    if (!pointer->PressedThisFrame()) return;
    HoldStartDetected::Invoke(HoldStartDetected(position, IsOverUI(position)));
    isHolding = true;
    holdDuration = 0;
    return;
  }
  // The press frame returned above, so time counts from the frame after it, and the release
  // frame's own step is included.
  holdDuration += engine::Time::UnscaledDeltaTime();
  if (!pointer->ReleasedThisFrame()) return;
  HoldEndDetected::Invoke(HoldEndDetected(position, holdDuration, IsOverUI(position)));
  isHolding = false;
}

void TouchInputManager::CheckSwipe() {
  engine::Vec2 position = pointer->Position();
  if (!isSwiping) {
    if (!pointer->PressedThisFrame()) return;
    SwipeStartDetected::Invoke(SwipeStartDetected(position, IsOverUI(position)));
    isSwiping = true;
    swipeStartPosition = position;
    return;
  }
  // Measured in the release frame too, so a flick released far enough away
  // still counts. An unknown screen width makes no swipes.
  float screenWidth = static_cast<float>(engine::Application::Info().screenWidth);
  float distance = (position - swipeStartPosition).Length();
  // Vertical moves are measured against the width too: on a screen 1080 pixels wide a swipe in any
  // direction needs more than 108 pixels.
  if (screenWidth > 0 && distance / screenWidth > SwipeDistancePercentage) {
    SwipeDirection direction = CalculateSwipeDirection(swipeStartPosition, position);
    bool overUI = IsOverUI(swipeStartPosition) || IsOverUI(position);
    SwipeEndDetected::Invoke(SwipeEndDetected(direction, swipeStartPosition, position, overUI));
    isSwiping = false;
  }
  if (pointer->ReleasedThisFrame()) isSwiping = false;
}

bool TouchInputManager::IsOverUI(engine::Vec2 position) const {
  if (overUIQuery) return overUIQuery(position);
  // Without a query of its own the detector asks the scene's interface.
  engine::UiEventSystem* ui = engine::UiEventSystem::Current();
  return ui && ui->IsPointerOverUI(position);
}

SwipeDirection TouchInputManager::CalculateSwipeDirection(engine::Vec2 startPosition, engine::Vec2 endPosition) {
  // A move of (30, -80) is vertical because 80 exceeds 30, and goes Down because y grows upwards.
  engine::Vec2 d = endPosition - startPosition;
  // Equal components count as vertical.
  if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  return d.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}
