/*
 * Keeps a list of locked reward cars gathered once in Awake, prunes it before each eligibility
 * check or draw, and offers a random one. Claim takes the car Initialize chose off the list,
 * unlocks it at once and reports back after a timed pause. Without a collection the list stays
 * empty and the panel is not eligible.
 */
#include "economy/rewards/collectible_reward_subpanel.hpp"

#include <algorithm>

#include "economy/collection.hpp"
#include "engine/random.hpp"
#include "engine/tween/tweens.hpp"

void CollectibleRewardSubpanel::Awake() {
  Collection* collection = Collection::Find();
  hasCollection = collection != nullptr;
  if (!collection) return;
  for (Collectible* c : collection->Collectibles())
    if (c && c->Type() == CollectibleType::RewardProgress && !c->IsUnlocked()) unlockableCollectibles.push_back(c);
}

void CollectibleRewardSubpanel::DropUnavailable() {
  std::erase_if(unlockableCollectibles, [](const engine::Handle<Collectible>& c) { return !c || c->IsUnlocked(); });
}

bool CollectibleRewardSubpanel::IsEligible() {
  DropUnavailable();
  return hasCollection && !unlockableCollectibles.empty();
}

void CollectibleRewardSubpanel::Initialize() {
  DropUnavailable();
  randomCollectible = nullptr;
  if (unlockableCollectibles.empty()) return;
  const int32_t count = static_cast<int32_t>(unlockableCollectibles.size());
  // The list is not empty here, and the draw relies on Range leaving out its upper bound: with 3
  // cars the valid indexes are 0 to 2.
  randomCollectible = unlockableCollectibles[static_cast<size_t>(engine::Random::Range(0, count))];
  if (PreviewImage* image = previewImage.Get()) image->SetPicture(randomCollectible->Preview());
}

void CollectibleRewardSubpanel::Claim(ClaimCallback onComplete) {
  // Without a chosen car nothing is unlocked, but the callback below still runs so the caller can
  // close.
  if (Collectible* c = randomCollectible.Get()) {
    std::erase(unlockableCollectibles, randomCollectible);
    c->Unlock();
  }
  if (animationSequence.IsActive()) animationSequence.Kill();
  animationSequence = engine::Tweens::Sequence()
                          .SetUpdate(AnimationClock)
                          .SetTarget(*this)
                          .AppendInterval(RewardAnimationDuration)
                          .AppendCallback([done = std::move(onComplete)] {
                            if (done) done();
                          });
}
