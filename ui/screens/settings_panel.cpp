/*
 * Links each switch to its saved setting and opens or closes the screen on navigation events.
 */
#include "ui/screens/settings_panel.hpp"

#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

namespace {
// The savable is fetched at each use: a reload of the settings replaces it.
template <class S>
void BindToggle(WidgetToggle* toggle) {
  if (!toggle) return;
  // Set silently and before the listener is added, so showing the saved value does not write it
  // back.
  toggle->SetIsOnWithoutNotify(GameSettings::Default().Get<S>().Value());
  // Captures nothing, so it holds no pointer to the panel or the savable.
  toggle->OnValueChanged().AddListener([](bool on) { GameSettings::Default().Get<S>().SetValue(on); });
}
}  // namespace

void SettingsPanel::Awake() {
  BindToggle<MusicSettingSavable>(musicSettingToggle.Get());
  BindToggle<AudioSettingSavable>(audioSettingToggle.Get());
  BindToggle<VibrationsSettingSavable>(vibrationsSettingToggle.Get());
  subscriptions.Add(SettingsPanelRequested::Subscribe([this](const SettingsPanelRequested&) { Show(true); }));
  subscriptions.Add(BackToHomeRequested::Subscribe([this](const BackToHomeRequested&) { Hide(true); }));
}
