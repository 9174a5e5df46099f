/*
 * Turns save events into a timed notice: a failure shows it, OnShow starts the countdown, and
 * either HideLater or a recovery hides it.
 */
#include "ui/screens/save_failed_notice.hpp"

#include "core/events/service_events.hpp"
#include "engine/game_object.hpp"
#include "engine/routine.hpp"

void SaveFailedNotice::Awake() {
  subscriptions.Add(SaveFailed::Subscribe<&SaveFailedNotice::OnSaveFailed>(this));
  subscriptions.Add(SaveRecovered::Subscribe<&SaveFailedNotice::OnSaveRecovered>(this));
}

void SaveFailedNotice::OnSaveFailed(const SaveFailed&) {
  ++shownCount;
  // An earlier countdown would cut this notice short: with 4 seconds, a second failure 3 seconds
  // in would get only 1.
  StopRoutine(hideRoutine);
  Show(true);
}

void SaveFailedNotice::OnSaveRecovered(const SaveRecovered&) {
  StopRoutine(hideRoutine);
  // A recovery can come with no notice up.
  if (IsOnScreen()) Hide(true);
}

bool SaveFailedNotice::IsOnScreen() const {
  const engine::CanvasGroup* group = Content();
  return group && group->gameObject().ActiveSelf();
}

// Shown but never taking input: presses reach the screens under it.
void SaveFailedNotice::OnShow() {
  if (engine::CanvasGroup* group = Content()) {
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  hideRoutine = StartRoutine(HideLater());
}

engine::Routine SaveFailedNotice::HideLater() {
  co_await engine::WaitSecondsRealtime(showSeconds);
  Hide(true);
}
