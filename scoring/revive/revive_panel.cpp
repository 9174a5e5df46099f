/*
 * The panel moves between its states on two kinds of input: game events, which open it and report
 * the ad result, and button clicks, which request the ad or decline. The isAwaitingAd flag links a
 * click to the ad result that follows it.
 */
#include "scoring/revive/revive_panel.hpp"

#include <string>

#include "ui/screens/click_binding.hpp"

void RevivePanel::Awake() {
  subscriptions.Add(LevelFinished::Subscribe<&RevivePanel::OnLevelFinished>(this));
  subscriptions.Add(AdFinished::Subscribe<&RevivePanel::OnAdFinished>(this));
  BindClick<&RevivePanel::OnReviveClicked>(reviveButton.Get(), this, clicks);
  BindClick<&RevivePanel::OnDeclineClicked>(declineReviveButton.Get(), this, clicks);
}

void RevivePanel::OnLevelFinished(const LevelFinished& e) {
  if (e.LevelResult != LevelResult::Failed) return;
  PauseToggled(true).Invoke();
  Show(true);
}

void RevivePanel::Show(bool shouldAnimate) {
  Panel::Show(shouldAnimate);
  // An earlier offer may have ended with its buttons hidden for the ad, so each showing starts
  // from a clean state.
  isAwaitingAd = false;
  ShowButtons();
}

void RevivePanel::OnShow() {
  Panel::OnShow();
  AdLureShown(AdSourceId).Invoke();
}

void RevivePanel::OnReviveClicked() {
  HideButtons();
  // The flag is set before the request goes out, so a result that arrives during the call is still
  // accepted.
  isAwaitingAd = true;
  AdRequested(AdType::Rewarded, AdSourceId).Invoke();
}

void RevivePanel::OnAdFinished(const AdFinished& e) {
  if (e.SourceId != AdSourceId || !isAwaitingAd) return;
  if (e.AdResult != AdResult::Watched) {
    // The request stays open: an SDK may report the close before the reward.
    ShowButtons();
    return;
  }
  isAwaitingAd = false;
  PauseToggled(false).Invoke();
  ReviveUsed().Invoke();
  Hide(true);
}

void RevivePanel::OnDeclineClicked() {
  // After an unwatched ad the request is still open; closing it here keeps a late Watched from
  // reviving a declined level.
  isAwaitingAd = false;
  ReviveDeclined().Invoke();
  Hide(true);
}

void RevivePanel::ShowButtons() {
  if (engine::CanvasGroup* group = buttonGroup.Get()) {
    group->SetAlpha(1);
    group->SetBlocksRaycasts(true);
  }
}

void RevivePanel::HideButtons() {
  if (engine::CanvasGroup* group = buttonGroup.Get()) {
    group->SetAlpha(0);
    // Alpha alone would leave the invisible buttons clickable, allowing a second request.
    group->SetBlocksRaycasts(false);
  }
}
