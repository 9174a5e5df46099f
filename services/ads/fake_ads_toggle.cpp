/*
 * Ties a toggle to the stored fake-ads setting.
 */
#include "services/ads/fake_ads_toggle.hpp"

#include "engine/ui/toggle.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

void FakeAdsToggle::Awake() {
  engine::Toggle* toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  // Set silently and before the listener is added, so showing the stored value does not write it
  // back.
  toggle->SetIsOnWithoutNotify(GameSettings::Default().Get<FakeAdsSavable>().Value());
  changes.Add(toggle->OnValueChanged().AddListener([](bool on) { GameSettings::Default().Get<FakeAdsSavable>().SetValue(on); }));
}
