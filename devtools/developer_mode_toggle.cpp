#include "devtools/developer_mode_toggle.hpp"

#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

void DeveloperModeToggle::Awake() {
  if (engine::Button* button = GetComponent<engine::Button>())
    clicks.Add(button->OnClick().AddListener([this] { Tap(); }));
}

void DeveloperModeToggle::Tap() {
  const double now = engine::Time::UnscaledTime();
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
