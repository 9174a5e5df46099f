#pragma once
// Registers the global parameters that describe the player's state with the
// analytics hub before the first frame: "Currency" and "LevelIndex" (the
// saved values, in decimal) and, when the game has a collection,
// "UnlockProgress" (the share of the unlockable cars the player owns).
#include <cstddef>
#include <string>
#include <vector>

#include "economy/collectible.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

class TemplateAnalyticsParameters final : public engine::Behaviour<TemplateAnalyticsParameters> {
 public:
  // The unlocked share with two decimals and a point ("0.25", "1.00"),
  // whatever the device's language; "NaN" when there is nothing to unlock.
  static std::string FormatUnlockProgress(size_t unlocked, size_t unlockable);

  std::string CalculateUnlockProgress() const;
  bool HasCollection() const { return hasCollection; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The collection's cars that can be unlocked (type other than None), in
  // collection order, fixed on creation.
  std::vector<engine::Handle<Collectible>> unlocks;
  bool hasCollection = false;
};
