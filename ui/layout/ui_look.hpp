#pragma once
// What the screen builders read at start: the interface theme, the panels'
// animation settings, and each screen's layout file by name. Loaded once per
// build of the interface; problems are reported once per run.
#include <memory>
#include <string_view>

#include "ui/layout/panel_settings.hpp"
#include "ui/layout/ui_layout.hpp"
#include "ui/layout/ui_theme.hpp"

struct UiLook {
  std::shared_ptr<const UiTheme> theme = std::make_shared<UiTheme>();
  PanelSettingsTable panels;

  // ui/theme.json and ui/panels.json of the asset bundle.
  static UiLook Load();
  // ui/layouts/<screen>.json.
  UiLayout Screen(std::string_view screen) const { return UiLayout::Load(screen, theme); }
};
