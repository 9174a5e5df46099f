#pragma once
// Whether the presentation reduces its motion (camera shake and flash,
// bouncy interface animations): the player's "Less motion" setting, or the
// device's or browser's preference while the player has not chosen. The
// manager announces the state with ReducedMotionChanged once when it wakes
// and again at every change, checked each frame, so a component woken later
// reads it from ReducedMotionChanged::Last.
#include "engine/component.hpp"

class ReducedMotionManager final : public engine::Behaviour<ReducedMotionManager> {
 public:
  ReducedMotionManager() = default;
  ReducedMotionManager(const ReducedMotionManager& other) : Behaviour(other) {}

  // Motion is reduced now.
  static bool IsMotionReduced();
  // The last announced state; not reduced before any announcement.
  static bool WasAnnouncedReduced();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool announced = false;
};
