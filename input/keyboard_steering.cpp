/*
 * Queues key presses and, in the next Update, publishes each as a horizontal swipe across the
 * screen centre, in the order they arrived.
 */
#include "input/keyboard_steering.hpp"

#include "core/events/input_events.hpp"
#include "engine/app_info.hpp"
#include "input/touch_input_manager.hpp"

void KeyboardSteering::OnKey(Key key, bool down, bool repeat) {
  if (!down || repeat || !IsActiveAndEnabled() || pendingCount == kMaxPending) return;
  // Every key not listed here steers right, so a new Key value would too.
  bool left = key == Key::ArrowLeft || key == Key::A || key == Key::DPadLeft;
  pending[pendingCount++] = left ? SwipeDirection::Left : SwipeDirection::Right;
}

void KeyboardSteering::Update() {
  // Listeners may feed further keys; those wait for the next frame.
  size_t count = pendingCount;
  // Copied and emptied before publishing, so a listener that calls OnKey cannot overwrite presses
  // still being sent.
  std::array<SwipeDirection, kMaxPending> presses = pending;
  pendingCount = 0;
  for (size_t i = 0; i < count; ++i) PublishSwipe(presses[i]);
}

void KeyboardSteering::PublishSwipe(SwipeDirection direction) const {
  const engine::ApplicationInfo& info = engine::Application::Info();
  engine::Vec2 centre{info.screenWidth * 0.5f, info.screenHeight * 0.5f};
  // At a width of 1000 and a fraction of 0.1, a left swipe runs from x 600 to 400.
  engine::Vec2 half{TouchInputManager::SwipeDistancePercentage * static_cast<float>(info.screenWidth), 0};
  engine::Vec2 start = direction == SwipeDirection::Left ? centre + half : centre - half;
  engine::Vec2 end = direction == SwipeDirection::Left ? centre - half : centre + half;
  SwipeEndDetected::Invoke(SwipeEndDetected(direction, start, end, false));
}
