#pragma once
// Desktop steering: the arrow keys, A/D and a gamepad's d-pad make the lane
// change a player would make with a horizontal swipe. Each key press becomes
// one SwipeEndDetected (Left or Right) from the middle of the screen, two
// swipe thresholds long and never over the interface. The app feeds key
// events as they arrive; they are published in this component's next frame
// update, where touch gestures are published too.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/enums.hpp"
#include "engine/component.hpp"

class KeyboardSteering : public engine::Behaviour<KeyboardSteering> {
 public:
  enum class Key : uint8_t { ArrowLeft, ArrowRight, A, D, DPadLeft, DPadRight };

  // A held key makes one lane change, as a held finger makes one swipe, so
  // repeats and releases publish nothing.
  void OnKey(Key key, bool down, bool repeat);

 protected:
  void Update() override;
  // Presses queued while disabled would steer long after they were made.
  void OnDisable() override { pendingCount = 0; }

 private:
  void PublishSwipe(SwipeDirection direction) const;

  // Presses beyond this between two frames are dropped.
  static constexpr size_t kMaxPending = 8;
  std::array<SwipeDirection, kMaxPending> pending{};
  size_t pendingCount = 0;
};
