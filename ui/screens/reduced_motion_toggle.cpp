/*
 * Ties the toggle and the reduced-motion setting together both ways: a flip saves a choice, and a
 * ReducedMotionChanged event updates the toggle.
 */
#include "ui/screens/reduced_motion_toggle.hpp"

#include "core/events/navigation_events.hpp"
#include "effects/motion/reduced_motion_manager.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/toggle.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

void ReducedMotionToggle::Awake() {
  engine::Toggle* toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  toggle->SetIsOnWithoutNotify(ReducedMotionManager::IsMotionReduced());
  changes.Add(toggle->OnValueChanged().AddListener([](bool on) {
    GameSettings::Default().Get<ReducedMotionSavable>().SetValue(on ? ReducedMotionSavable::kReduced
                                                                    : ReducedMotionSavable::kFull);
  }));
  subscriptions.Add(ReducedMotionChanged::Subscribe([this](const ReducedMotionChanged& e) {
    // Set silently: otherwise a change that came from the device would run the listener above and
    // be stored as the player's own choice.
    if (engine::Toggle* shown = GetComponent<engine::Toggle>()) shown->SetIsOnWithoutNotify(e.IsReduced);
  }));
}
