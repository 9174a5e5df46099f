/*
 * Carries a purchase through saved state: Open() charges the wallet and stores the price as the
 * mark, and Close() settles it with a car or a refund. The mark is both the open flag and the
 * refund amount, so 0 means nothing is open.
 */
#include "economy/collection/random_unlock_purchase.hpp"

#include <algorithm>

#include "economy/collection.hpp"
#include "engine/random.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/saturating.hpp"

namespace RandomUnlockPurchase {
namespace {
CurrencySavable& Wallet() { return GameState::Default().Get<CurrencySavable>(); }
PendingRandomUnlockSavable& Mark() { return GameState::Default().Get<PendingRandomUnlockSavable>(); }
}  // namespace

void Open(int32_t price) {
  Wallet().SetValue(Wallet().Value() - price);
  Mark().SetValue(price);
}

// Looked up without Get, which would add the savable and write the set: a
// player who never bought a random car keeps the document as it was.
int32_t OpenPrice() {
  // A stored value below 0 reads as 0, so it counts as no open purchase.
  for (const auto& savable : GameState::Default().Savables())
    if (auto* mark = dynamic_cast<PendingRandomUnlockSavable*>(savable.get()))
      return std::max(mark->Value(), 0);
  return 0;
}

Collectible* Close(std::vector<engine::Handle<Collectible>>& candidates) {
  std::erase_if(candidates, [](const engine::Handle<Collectible>& c) { return !c || c->IsUnlocked(); });
  Collectible* winner = nullptr;
  if (candidates.empty()) {
    // The refund reads the mark, so it must come before the reset below: with 200 in the wallet
    // and a mark of 500, the player ends at 700.
    AddSaturating(Wallet(), OpenPrice());
  } else {
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())));
    // Copied out before the erase, which moves the later cars down one index.
    winner = candidates[pick].Get();
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    winner->Unlock();
  }
  Mark().SetValue(0);
  return winner;
}

std::vector<engine::Handle<Collectible>> ForSale(const Collection& collection) {
  std::vector<engine::Handle<Collectible>> cars;
  for (Collectible* c : collection.Collectibles())
    if (c && c->Type() == CollectibleType::Currency && !c->IsUnlocked()) cars.emplace_back(c);
  return cars;
}

}  // namespace RandomUnlockPurchase

void PendingRandomUnlockRecovery::Start() {
  // Close() does not check the mark itself, so without this test every start would unlock a car
  // for free.
  if (RandomUnlockPurchase::OpenPrice() == 0) return;
  std::vector<engine::Handle<Collectible>> cars;
  // With no collection the list stays empty, and Close() returns the price.
  if (const Collection* collection = Collection::Find()) cars = RandomUnlockPurchase::ForSale(*collection);
  RandomUnlockPurchase::Close(cars);
}
