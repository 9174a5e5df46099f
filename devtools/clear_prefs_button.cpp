/*
 * Empties the stored prefs and requests a scene reload on a click.
 */
#include "devtools/clear_prefs_button.hpp"

#include "engine/app_info.hpp"
#include "save/prefs.hpp"
#include "ui/screens/click_binding.hpp"

void ClearPrefsButton::Awake() { BindClick<&ClearPrefsButton::Click>(GetComponent<engine::Button>(), this, clicks); }

void ClearPrefsButton::Click() {
  // Must come first, so the rebuilt scene finds no old entries.
  Prefs::DeleteAll();
  engine::Application::RequestSceneReload();
}
