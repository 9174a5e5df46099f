#include "services/ads/fake_ads_toggle.hpp"

#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

void FakeAdsToggle::Awake() {
  toggle = gameObject().GetComponent<ToggleControl>();
  ToggleControl* control = toggle.Get();
  if (!control) return;
  control->SetIsOnWithoutNotify(GameSettings::Default().Get<FakeAdsSavable>().Value());
  control->SetValueListener([](bool on) { GameSettings::Default().Get<FakeAdsSavable>().SetValue(on); });
}

void FakeAdsToggle::OnDestroy() {
  if (ToggleControl* control = toggle.Get()) control->SetValueListener({});
}
