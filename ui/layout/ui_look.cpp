/*
 * Puts the theme in shared ownership, then loads the panel settings.
 */
#include "ui/layout/ui_look.hpp"

UiLook UiLook::Load() {
  UiLook look;
  look.theme = std::make_shared<UiTheme>(UiTheme::Load());
  look.panels.Load();
  return look;
}
