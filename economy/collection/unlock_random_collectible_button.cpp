#include "economy/collection/unlock_random_collectible_button.hpp"

#include <algorithm>

#include "economy/collection.hpp"
#include "economy/collection/random_unlock_purchase.hpp"
#include "economy/collection/roulette.hpp"
#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "ui/counters/composite_format.hpp"
#include "ui/screens/click_binding.hpp"

namespace {
CurrencySavable& Wallet() { return GameState::Default().Get<CurrencySavable>(); }
}  // namespace

void UnlockRandomCollectibleButton::Awake() {
  const Collection* collection = Collection::Find();
  hasCollection = collection != nullptr;
  if (!collection) {
    gameObject().SetActive(false);
    return;
  }
  if (engine::Text* label = currencyCostLabel.Get()) {
    priceFormat.Bind(label->GetText(), [this] { ShowPrice(); });
    ShowPrice();
  }
  unlockableCollectibles = RandomUnlockPurchase::ForSale(*collection);
  // The roulette's hops and draw are kept, with room for every hop and
  // every car for sale, so a purchase late in play allocates nothing.
  jumps.reserve(static_cast<size_t>(AnimationJumpsCount) + 1);
  jumpPool.reserve(unlockableCollectibles.size());
  button = GetComponent<engine::Button>();
  BindClick<&UnlockRandomCollectibleButton::Unlock>(button.Get(), this, clicks);
  subscriptions.Add(SavableChanged::Subscribe<&UnlockRandomCollectibleButton::OnSavableChanged>(this));
}

namespace {
// A car unlocked some other way meanwhile is no longer for sale.
bool ForSale(const engine::Handle<Collectible>& c) { return c && !c->IsUnlocked(); }
}  // namespace

void UnlockRandomCollectibleButton::DropUnavailable() {
  std::erase_if(unlockableCollectibles, [](const engine::Handle<Collectible>& c) { return !ForSale(c); });
}

size_t UnlockRandomCollectibleButton::UnlockableCount() const {
  return static_cast<size_t>(std::count_if(unlockableCollectibles.begin(), unlockableCollectibles.end(), ForSale));
}

bool UnlockRandomCollectibleButton::CanUnlock() const {
  return hasCollection && UnlockableCount() > 0 && Wallet().Value() >= currencyCost;
}

void UnlockRandomCollectibleButton::ShowPrice() {
  if (engine::Text* label = currencyCostLabel.Get())
    label->SetText(FormatComposite(priceFormat.Format(), static_cast<long long>(currencyCost)));
}

void UnlockRandomCollectibleButton::UpdateButton() {
  if (!hasCollection) return;
  const bool usable = CanUnlock();
  if (engine::Button* b = button.Get()) b->SetInteractable(usable);
  if (engine::GameObject* overlay = inactiveOverlay.Get()) overlay->SetActive(!usable);
}

void UnlockRandomCollectibleButton::Unlock() {
  if (isUnlocking || !CanUnlock()) return;
  isUnlocking = true;
  RandomUnlockPurchase::Open(currencyCost);
  unlockRoutine = StartRoutine(UnlockRoutine());
}

engine::Routine UnlockRandomCollectibleButton::UnlockRoutine() {
  SetBlocking(true);
  DropUnavailable();
  if (unlockableCollectibles.size() >= 2) {
    Roulette::GenerateJumps(unlockableCollectibles, AnimationJumpsCount, jumps, jumpPool);
    // Each hop is due at its time from the start, so waits that end on the
    // next frame do not add up.
    const double start = engine::Time::GameTime();
    for (size_t i = 0; i < jumps.size(); ++i) {
      CollectionElementFeatured(jumps[i]).Invoke();
      // A wait that is already due still lasts until the next frame.
      const double wait = start + Roulette::JumpTime(i, jumps.size(), AnimationDuration) - engine::Time::GameTime();
      if (wait > 0)
        co_await engine::WaitSeconds(static_cast<float>(wait));
      else
        co_await engine::NextFrame();
    }
  }
  Finish();
}

void UnlockRandomCollectibleButton::Finish() {
  if (!isUnlocking) return;
  isUnlocking = false;
  if (Collectible* winner = RandomUnlockPurchase::Close(unlockableCollectibles))
    CollectionElementFeatured(engine::Handle<Collectible>(winner)).Invoke();
  SetBlocking(false);
  UpdateButton();
}

void UnlockRandomCollectibleButton::SetBlocking(bool blocking) {
  if (engine::Image* blocker = inputBlocker.Get()) blocker->SetEnabled(blocking);
}

// Leaving the screen stops the roulette's routine with the button: the
// purchase ends here instead, so the price never goes without its car.
void UnlockRandomCollectibleButton::OnDisable() {
  StopRoutine(unlockRoutine);
  Finish();
}

void UnlockRandomCollectibleButton::OnDestroy() {
  StopRoutine(unlockRoutine);
  Finish();
  subscriptions.Clear();
  priceFormat.Unbind();
}
