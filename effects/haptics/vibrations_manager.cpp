/*
 * Forwards vibration requests to the application's haptic player, reading the setting anew for
 * each request, so a changed setting counts from the next one.
 */
#include "effects/haptics/vibrations_manager.hpp"

#include "engine/app_info.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

// OnVibrationRequested casts the number straight across, so renumbering one enum alone would play
// a different pulse; a mismatch in these three values stops the build.
static_assert(static_cast<int>(VibrationType::Selection) == static_cast<int>(engine::HapticType::Selection) &&
                  static_cast<int>(VibrationType::HeavyImpact) == static_cast<int>(engine::HapticType::HeavyImpact) &&
                  static_cast<int>(VibrationType::None) == static_cast<int>(engine::HapticType::None),
              "a vibration type passes to the haptics unchanged");

void VibrationsManager::Awake() {
  subscriptions.Add(VibrationRequested::Subscribe<&VibrationsManager::OnVibrationRequested>(this));
}

void VibrationsManager::OnVibrationRequested(const VibrationRequested& e) {
  if (!GameSettings::Default().Get<VibrationsSettingSavable>().Value()) return;
  engine::Application::PlayHaptic(static_cast<engine::HapticType>(e.VibrationType));
}
