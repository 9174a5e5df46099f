#pragma once
// Offers one of the locked cars earned through reward progress, picked at
// random at every showing. The cars it can give are those locked when it is
// created; each claim removes one. A car unlocked in another way meanwhile
// is dropped before the next offer, so the reward is never a car already
// owned.
#include <vector>

#include "economy/collectible.hpp"
#include "economy/preview_image.hpp"
#include "economy/rewards/reward_subpanel.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/tween/tween_handle.hpp"

class CollectibleRewardSubpanel : public engine::Behaviour<CollectibleRewardSubpanel, RewardSubpanel> {
 public:
  // Between the unlock and onComplete, on Panel::AnimationClock.
  static constexpr float RewardAnimationDuration = 1;

  CollectibleRewardSubpanel() = default;
  CollectibleRewardSubpanel(const CollectibleRewardSubpanel& other)
      : Behaviour(other), previewImage(other.previewImage) {}

  bool IsEligible() override;
  void Initialize() override;
  void Claim(ClaimCallback onComplete) override;

  void SetPreviewImage(PreviewImage* image) { previewImage = image; }
  Collectible* RandomCollectible() const { return randomCollectible.Get(); }
  size_t UnlockableCount() const { return unlockableCollectibles.size(); }

 protected:
  void Awake() override;

 private:
  void DropUnavailable();

  engine::Handle<PreviewImage> previewImage;
  engine::TweenSequence animationSequence;
  std::vector<engine::Handle<Collectible>> unlockableCollectibles;
  bool hasCollection = false;
  engine::Handle<Collectible> randomCollectible;
};
