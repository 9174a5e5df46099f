#include "services/ads/fake_ad_panel.hpp"

#include "core/events/ad_events.hpp"
#include "save/game_settings.hpp"
#include "save/settings_savables.hpp"

void FakeAdPanel::Awake() {
  subscriptions.Add(AdRequested::Subscribe<&FakeAdPanel::OnAdRequested>(this));
  subscriptions.Add(AdFinished::Subscribe<&FakeAdPanel::OnAdFinished>(this));
}

void FakeAdPanel::OnAdRequested(const AdRequested& request) {
  if (!GameSettings::Default().Get<FakeAdsSavable>().Value()) return;
  AdStarted().Invoke();
  if (engine::GameObject* view = rewardedAd.Get()) view->SetActive(request.AdType == AdType::Rewarded);
  SetOpen(true);
}

// Closes on any result, real or fake, whatever the mode.
void FakeAdPanel::OnAdFinished(const AdFinished&) { SetOpen(false); }

void FakeAdPanel::SetOpen(bool isOpen) {
  open = isOpen;
  if (engine::GameObject* object = content.Get()) object->SetActive(isOpen);
}
