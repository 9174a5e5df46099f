/*
 * Counts quick taps and flips the saved developer mode when a row is long enough.
 */
#include "devtools/developer_mode_toggle.hpp"

#include "engine/time.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"
#include "ui/screens/click_binding.hpp"

void DeveloperModeToggle::Awake() { BindClick<&DeveloperModeToggle::Tap>(GetComponent<engine::Button>(), this, clicks); }

void DeveloperModeToggle::Tap() {
  const double now = engine::Time::UnscaledTime();
  // With the defaults, the first tap leaves counter at 1 and the seventh, if no gap reached 0.5 s,
  // flips the mode.
  if (now - lastClicked < timeout) {
    if (++counter >= requiredClicksCount) {
      counter = 1;
      DeveloperModeSavable& mode = GameSettings::Default().Get<DeveloperModeSavable>();
      mode.SetValue(!mode.Value());
    }
  } else {
    counter = 1;
  }
  lastClicked = now;
}
