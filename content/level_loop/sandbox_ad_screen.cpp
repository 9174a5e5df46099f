/*
 * Turns the open, update and close calls of an ad presenter into a visible block, a countdown
 * label and a close button. Awake registers the screen with the service, and the ad passed to
 * OnAdOpened is then borrowed until OnAdClosed or destruction. A tap only asks that ad to close;
 * hiding the block is left to OnAdClosed.
 */
#include "content/level_loop/sandbox_ad_screen.hpp"

#include "engine/game_object.hpp"
#include "localization/localization_manager.hpp"
#include "localization/text_keys.hpp"
#include "ui/counters/composite_format.hpp"
#include "ui/screens/click_binding.hpp"

void SandboxAdScreen::Awake() {
  BindClick<&SandboxAdScreen::OnCloseClicked>(closeButton.Get(), this, clicks);
  if (RewardedAdService* s = service.Get()) s->SetPresenter(this);
}

void SandboxAdScreen::OnDestroy() {
  clicks.Clear();
  if (RewardedAdService* s = service.Get()) s->SetPresenter(nullptr);
  open = nullptr;
}

void SandboxAdScreen::OnAdOpened(FullScreenAd& ad) {
  open = &ad;
  // Forgets the last ad's number, so a new ad that starts on the same second still gets its label
  // written.
  shownSeconds = -1;
  SetShown(true);
  Refresh(ad.State());
}

void SandboxAdScreen::OnAdUpdated(FullScreenAd& ad) {
  // An update from an ad other than the open one is ignored.
  if (open == &ad) Refresh(ad.State());
}

void SandboxAdScreen::OnAdClosed() {
  open = nullptr;
  SetShown(false);
}

// The label changes only when the whole second does, so a frame of the
// countdown formats nothing.
void SandboxAdScreen::Refresh(const FullScreenAdState& state) {
  const int seconds = state.rewardEarned ? 0 : state.WholeSecondsRemaining();
  if (engine::Text* text = countdown.Get(); text && seconds != shownSeconds) {
    shownSeconds = seconds;
    text->SetText(state.rewardEarned ? LocalizationManager::Localize(TextKeys::SandboxAdRewardEarned)
                                     : FormatComposite(LocalizationManager::Localize(TextKeys::SandboxAdCountdownFormat),
                                                       static_cast<long long>(seconds)));
  }
  // Set on every refresh, outside the label check, because canClose can change within the same
  // second.
  if (engine::Button* close = closeButton.Get()) close->gameObject().SetActive(state.canClose);
}

void SandboxAdScreen::SetShown(bool shown) {
  if (engine::GameObject* c = content.Get()) c->SetActive(shown);
}

void SandboxAdScreen::OnCloseClicked() {
  if (open) open->Close();
}
