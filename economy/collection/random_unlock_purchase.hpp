#pragma once
// What a random unlock stores. Open() takes the price and marks the purchase
// open, Close() gives the car (or returns the price) and clears the mark; each
// pair changes within one frame, and the game's saves of a frame reach the
// store as one write, so the store never holds the price taken without the
// mark, nor the car without the mark cleared. A purchase found open at
// start-up was cut off by a kill (an orderly exit ends the roulette with its
// car): PendingRandomUnlockRecovery closes it then.
#include <cstdint>
#include <vector>

#include "economy/collectible.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

class Collection;

namespace RandomUnlockPurchase {

// Takes price (> 0, within the wallet) from the wallet and marks it paid.
void Open(int32_t price);
// The price of the open purchase; 0 when none is open.
int32_t OpenPrice();
// Ends the open purchase: drops the candidates no longer for sale, unlocks
// one drawn at random (and removes it from the list), or, with none left,
// returns the price paid. Returns the car given, or null.
Collectible* Close(std::vector<engine::Handle<Collectible>>& candidates);
// The cars of the shop (bought with currency) still locked, in display order.
std::vector<engine::Handle<Collectible>> ForSale(const Collection& collection);

}  // namespace RandomUnlockPurchase

// Closes a purchase left open by the last run when the scene starts; the car
// is announced like any unlock, so its toast shows over the home screen.
class PendingRandomUnlockRecovery : public engine::Behaviour<PendingRandomUnlockRecovery> {
 protected:
  void Start() override;
};
