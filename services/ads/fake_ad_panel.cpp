#include "services/ads/fake_ad_panel.hpp"

#include "core/events/ad_events.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

void FakeAdPanel::Awake() {
  subscriptions.Add(AdRequested::Subscribe<&FakeAdPanel::OnAdRequested>(this));
  subscriptions.Add(AdFinished::Subscribe<&FakeAdPanel::OnAdFinished>(this));
}

void FakeAdPanel::OnAdRequested(const AdRequested& request) {
  // Read at each request, so a changed setting counts from the next one.
  if (!GameSettings::Default().Get<FakeAdsSavable>().Value()) return;
  AdStarted().Invoke();
  if (engine::GameObject* view = rewardedAd.Get()) view->SetActive(request.AdType == AdType::Rewarded);
  Show(true);
}

// Ignores the setting, so switching it off cannot leave the panel open.
void FakeAdPanel::OnAdFinished(const AdFinished&) { Hide(true); }
