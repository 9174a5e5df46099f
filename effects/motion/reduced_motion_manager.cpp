#include "effects/motion/reduced_motion_manager.hpp"

#include "core/events/navigation_events.hpp"
#include "engine/app_info.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

bool ReducedMotionManager::IsMotionReduced() {
  return ReducedMotionSavable::IsReduced(GameSettings::Default().Get<ReducedMotionSavable>().Value(),
                                         engine::Application::Info().prefersReducedMotion);
}

void ReducedMotionManager::Awake() {
  announced = IsMotionReduced();
  ReducedMotionChanged(announced).Invoke();
}

void ReducedMotionManager::Update() {
  const bool reduced = IsMotionReduced();
  if (reduced == announced) return;
  announced = reduced;
  ReducedMotionChanged(reduced).Invoke();
}
