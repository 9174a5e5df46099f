#pragma once
// Buys a random car of the shop for currencyCost: the price is taken at the
// click, a roulette hops the collection screen's highlight across the cars
// still locked, slowing down over animationDuration, and then one of them,
// drawn at random, is unlocked and featured. With a single car left there
// is no roulette. While it runs, inputBlocker catches the pointer.
//
// A purchase is one unlock for one price, whatever happens meanwhile (its
// stored side, which survives a kill mid-roulette, is random_unlock_purchase.hpp):
// clicks during the roulette, or without the coins, buy nothing; leaving
// the screen (the button disabled or destroyed) ends the roulette at once
// with the unlock; a purchase that finds no car left to give returns the
// price. The wallet never goes below zero.
//
// The button is usable while a car is left to buy and the wallet holds the
// price; inactiveOverlay shows while it is not.
#include <cstdint>
#include <string>
#include <vector>

#include "core/events/economy_events.hpp"
#include "core/events/service_events.hpp"
#include "economy/collectible.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "localization/localized_format.hpp"
#include "ui/widgets/subscriptions.hpp"
#include "ui/widgets/ui_connections.hpp"

class UnlockRandomCollectibleButton : public engine::Behaviour<UnlockRandomCollectibleButton> {
 public:
  // The roulette's length in game seconds (Clock::Frame) and its iterations.
  static constexpr float AnimationDuration = 4;
  static constexpr float AnimationJumpsCount = 30;

  UnlockRandomCollectibleButton() = default;
  UnlockRandomCollectibleButton(const UnlockRandomCollectibleButton& other)
      : Behaviour(other),
        currencyCost(other.currencyCost),
        currencyCostLabel(other.currencyCostLabel),
        inactiveOverlay(other.inactiveOverlay),
        inputBlocker(other.inputBlocker) {}

  // Authored settings and references. A negative price counts as free.
  void SetCurrencyCost(int32_t cost) { currencyCost = cost > 0 ? cost : 0; }
  int32_t CurrencyCost() const { return currencyCost; }
  // Its authored text is a localization key whose text has "{0}" for the price.
  void SetCurrencyCostLabel(engine::Text* label) { currencyCostLabel = label; }
  void SetInactiveOverlay(engine::GameObject* overlay) { inactiveOverlay = overlay; }
  void SetInputBlocker(engine::Image* blocker) { inputBlocker = blocker; }

  bool IsUnlocking() const { return isUnlocking; }
  size_t UnlockableCount() const;
  // What the button's interactable state shows: a car is left and the
  // wallet holds the price.
  bool CanUnlock() const;

 protected:
  void Awake() override;
  void OnEnable() override { UpdateButton(); }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnSavableChanged(const SavableChanged&) { UpdateButton(); }
  void UpdateButton();
  void ShowPrice();
  void Unlock();
  engine::Routine UnlockRoutine();
  // Ends the running purchase: one car unlocked, or the price returned.
  void Finish();
  void DropUnavailable();
  void SetBlocking(bool blocking);

  int32_t currencyCost = 500;
  engine::Handle<engine::Text> currencyCostLabel;
  LocalizedFormat priceFormat;  // in the current language
  engine::Handle<engine::GameObject> inactiveOverlay;
  engine::Handle<engine::Image> inputBlocker;
  std::vector<engine::Handle<Collectible>> unlockableCollectibles;
  std::vector<engine::Handle<Collectible>> jumps, jumpPool;  // the roulette's, kept
  engine::Handle<engine::Button> button;
  bool hasCollection = false;
  bool isUnlocking = false;
  engine::RoutineId unlockRoutine;
  Subscriptions subscriptions;
  UiConnections clicks;
};
