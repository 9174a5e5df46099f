/*
 * Shows a panel with the unlocked collectible's picture and hides it after showDuration.
 */
#include "economy/collection/collectible_unlocked_toast.hpp"

#include "economy/collectible.hpp"

void CollectibleUnlockedToast::Awake() {
  subscriptions.Add(CollectibleUnlocked::Subscribe<&CollectibleUnlockedToast::OnCollectibleUnlocked>(this));
}

void CollectibleUnlockedToast::OnCollectibleUnlocked(const CollectibleUnlocked& e) {
  if (PreviewImage* image = previewImage.Get())
    if (const Collectible* unlocked = e.Collectible.Get()) image->SetPicture(unlocked->Preview());
  // Reached even if the image or collectible is gone; the picture then stays as it was.
  Show(true);
}

void CollectibleUnlockedToast::OnShow() {
  Panel::OnShow();
  // A countdown still running from an earlier unlock would hide the panel too soon.
  StopAllRoutines();
  StartRoutine(HideRoutine());
}

engine::Routine CollectibleUnlockedToast::HideRoutine() {
  co_await engine::WaitSeconds(showDuration);
  Hide(true);
}
