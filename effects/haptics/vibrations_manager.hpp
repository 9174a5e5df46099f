#pragma once
// Turns VibrationRequested into a haptic pulse of the same type through the
// application's haptics (the platform's, which plays the pulse or nothing;
// never a plain long buzz in place of a missing pulse), while the vibrations
// setting is on.
#include "core/events/feedback_events.hpp"
#include "engine/component.hpp"
#include "ui/widgets/subscriptions.hpp"

class VibrationsManager : public engine::Behaviour<VibrationsManager> {
 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnVibrationRequested(const VibrationRequested& e);
  Subscriptions subscriptions;
};
