/*
 * Combines the player's setting with the device's preference and announces the result. Awake takes
 * the first snapshot and announces it; after that the subscription merely raises a flag, and
 * Update evaluates and announces.
 */
#include "effects/motion/reduced_motion_manager.hpp"

#include "core/events/navigation_events.hpp"
#include "core/events/service_events.hpp"
#include "engine/app_info.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

bool ReducedMotionManager::IsMotionReduced() {
  return ReducedMotionSavable::IsReduced(GameSettings::Default().Get<ReducedMotionSavable>().Value(),
                                         engine::Application::Info().prefersReducedMotion);
}

void ReducedMotionManager::Awake() {
  devicePrefers = engine::Application::Info().prefersReducedMotion;
  announced = IsMotionReduced();
  subscriptions.Add(SavableChanged::Subscribe([this](const SavableChanged& e) {
    if (dynamic_cast<const ReducedMotionSavable*>(e.Savable.Get())) settingWritten = true;
  }));
  ReducedMotionChanged(announced).Invoke();
}

void ReducedMotionManager::Update() {
  const bool prefers = engine::Application::Info().prefersReducedMotion;
  if (!settingWritten && prefers == devicePrefers) return;
  // Cleared before the announcement, so a setting written by a listener during Invoke is still
  // seen next frame.
  settingWritten = false;
  devicePrefers = prefers;
  const bool reduced = IsMotionReduced();
  // A changed input can leave the result as it was, and then no event goes out.
  if (reduced == announced) return;
  announced = reduced;
  ReducedMotionChanged(reduced).Invoke();
}
