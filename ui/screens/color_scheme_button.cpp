#include "ui/screens/color_scheme_button.hpp"

#include "cars/color_scheme.hpp"
#include "core/events/navigation_events.hpp"
#include "core/events/service_events.hpp"
#include "localization/localization_manager.hpp"
#include "localization/text_keys.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"
#include "ui/screens/click_binding.hpp"

namespace {
// The set of the bundle; a broken bundle (two sets) offers only the standard
// look. The lookup is remembered: a refresh at every saved change searches
// the bundle at most once.
const ColorSchemeSet* Schemes() { return AssetSingleton<ColorSchemeSet>::Find(); }
}  // namespace

void ColorSchemeButton::Awake() {
  BindClick<&ColorSchemeButton::Click>(GetComponent<engine::Button>(), this, clicks);
  subscriptions.Add(SavableChanged::Subscribe([this](const SavableChanged&) { Refresh(); }));
  subscriptions.Add(LocalizationChanged::Subscribe([this](const LocalizationChanged&) { Refresh(); }));
  Refresh();
}

void ColorSchemeButton::Click() {
  const ColorSchemeSet* set = Schemes();
  if (!set) return;
  if (const ColorScheme* next = set->Next(set->Current()))
    GameSettings::Default().Get<ColorSchemeSavable>().SetValue(next->Name);
}

void ColorSchemeButton::Refresh() {
  engine::Text* text = caption.Get();
  if (!text) return;
  const ColorSchemeSet* set = Schemes();
  const ColorScheme* scheme = set ? set->Current() : nullptr;
  text->SetText(LocalizationManager::Localize(scheme ? std::string_view(scheme->Title)
                                                     : std::string_view(TextKeys::ColorSchemeStandard)));
}
