#pragma once
// Pops up for every unlock (bought or won as a reward) with its fixed
// message and the picture of the car, stays showDuration seconds of game
// time once fully shown, and pops out. A new unlock while it is up plays
// the show again, and the stay starts over when that show ends.
#include "core/events/economy_events.hpp"
#include "economy/preview_image.hpp"
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/subscriptions.hpp"

class CollectibleUnlockedToast : public engine::Behaviour<CollectibleUnlockedToast, Panel> {
 public:
  CollectibleUnlockedToast() = default;
  CollectibleUnlockedToast(const CollectibleUnlockedToast& other)
      : Behaviour(other), showDuration(other.showDuration), previewImage(other.previewImage) {}

  // Authored settings and references.
  void SetShowDuration(float seconds) { showDuration = seconds > 0 ? seconds : 0; }
  float ShowDuration() const { return showDuration; }
  void SetPreviewImage(PreviewImage* image) { previewImage = image; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  void OnShow() override;

 private:
  void OnCollectibleUnlocked(const CollectibleUnlocked& e);
  engine::Routine HideRoutine();

  float showDuration = 3;
  engine::Handle<PreviewImage> previewImage;
  Subscriptions subscriptions;
};
