#pragma once
// Builds the collection into the game scene: the collection screen (its
// header with the back button and the wallet, the featured car with its
// score, the section tabs, the slots of each section, the random unlock
// and the gain-currency offer) on a canvas over the home screen; the unlock
// toast on a canvas over the end-of-level screens; and the hidden rig that
// photographs every car before the first frame. Tunables come from
// assets/ui/collection/collection.json.
//
// Build it after the game scene, so that the road's camera stays the
// scene's first.
#include <vector>

#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"

class CollectionPanel;
class CollectionElement;
class CollectionPreviewGenerator;
class CollectibleUnlockedToast;
class GainCurrencyButton;
class UnlockRandomCollectibleButton;

struct CollectionObjects {
  CollectionPanel* panel = nullptr;
  CollectibleUnlockedToast* toast = nullptr;
  CollectionPreviewGenerator* previews = nullptr;
  UnlockRandomCollectibleButton* randomUnlock = nullptr;
  GainCurrencyButton* gainCurrency = nullptr;
  CollectionElement* featured = nullptr;
  // The controls a player (and the built-in one) presses.
  engine::Button* backButton = nullptr;
  engine::Button* unlockButton = nullptr;
  engine::Button* gainCurrencyButton = nullptr;
  // In section order: the shop's, the rewards', the free cars'.
  std::vector<engine::Toggle*> tabs;
  // Every slot of every section, section by section.
  std::vector<CollectionElement*> slots;
};

// The objects are built inactive and woken together, so every reference is
// in place before any creation hook runs.
CollectionObjects BuildCollection(engine::Scene& scene);
