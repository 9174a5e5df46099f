#pragma once
// Whether the presentation reduces its motion (camera shake and flash,
// bouncy interface animations): the player's "Less motion" setting, or the
// device's or browser's preference while the player has not chosen. The
// manager announces the state with ReducedMotionChanged once when it wakes
// and again at every change, checked each frame, so a component woken later
// reads it from ReducedMotionChanged::Last. A frame without a written setting
// and with the device's wish as before checks nothing more.
#include "engine/component.hpp"
#include "ui/widgets/subscriptions.hpp"

class ReducedMotionManager final : public engine::Behaviour<ReducedMotionManager> {
 public:
  ReducedMotionManager() = default;
  ReducedMotionManager(const ReducedMotionManager& other) : Behaviour(other) {}

  // Motion is reduced now, by the setting and the device (what the next
  // announcement will say; ReducedMotionChanged::IsMotionReduced is what the
  // last one said).
  static bool IsMotionReduced();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  bool announced = false;
  bool settingWritten = false;
  bool devicePrefers = false;
  Subscriptions subscriptions;
};
