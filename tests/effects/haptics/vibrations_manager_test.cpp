/*
 * Checks that the manager translates each vibration request into the matching haptic type and
 * stays silent once the saved switch is off. Requests go in as events, and a recording player
 * installed in the application collects what comes out. An in-memory store stands in for the saved
 * preferences.
 */
#include "effects/haptics/vibrations_manager.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/events/service_events.hpp"
#include "engine/app_info.hpp"
#include "engine/kv_store.hpp"
#include "engine/scene.hpp"
#include "save/game_settings.hpp"
#include "save/prefs.hpp"
#include "save/settings_savables.hpp"

TEST(VibrationsManager, PassesEachTypeOnWhileTheSwitchIsOnAndNothingWhileItIsOff) {
  engine::MemoryStore store;
  Prefs::SetBackend(&store);
  // Raised after the store is swapped, so that anything listening for preference changes learns of
  // it.
  PrefsChanged().Invoke();
  std::vector<engine::HapticType> played;
  // The player captures played by reference, so it is removed below before the vector goes out of
  // scope.
  engine::Application::SetHapticPlayer([&](engine::HapticType t) { played.push_back(t); });
  {
    engine::Scene scene;
    scene.CreateObject("Vibrations").AddComponent<VibrationsManager>();
    for (VibrationType t : {VibrationType::Selection, VibrationType::Success, VibrationType::Failure,
                            VibrationType::LightImpact, VibrationType::HeavyImpact})
      VibrationRequested::Invoke(VibrationRequested(t));
    EXPECT_EQ(played, (std::vector<engine::HapticType>{engine::HapticType::Selection, engine::HapticType::Success,
                                                       engine::HapticType::Failure, engine::HapticType::LightImpact,
                                                       engine::HapticType::HeavyImpact}));
    played.clear();
    GameSettings::Default().Get<VibrationsSettingSavable>().SetValue(false);
    // Goes by number, so values beyond the five types named above are tried too.
    for (int t = 0; t <= 7; ++t) VibrationRequested::Invoke(VibrationRequested(static_cast<VibrationType>(t)));
    EXPECT_TRUE(played.empty());
    scene.Clear();
  }
  engine::Application::SetHapticPlayer(nullptr);
  // Static, because the preferences keep a pointer to their store and the local one dies with this
  // test.
  static engine::MemoryStore parked;
  Prefs::SetBackend(&parked);
}
