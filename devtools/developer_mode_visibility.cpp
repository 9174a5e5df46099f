/*
 * Copies the saved developer mode to the object's active state.
 */
#include "devtools/developer_mode_visibility.hpp"

#include "core/events/service_events.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

void DeveloperModeVisibility::Awake() {
  savableChanged = SavableChanged::Subscribe<&DeveloperModeVisibility::OnSavableChanged>(this);
}

void DeveloperModeVisibility::Apply() {
  // Reads the setting itself, not the event, so a change of another savable just reapplies the
  // same state.
  gameObject().SetActive(GameSettings::Default().Get<DeveloperModeSavable>().Value());
}
