#pragma once
// The player's progress and possessions, kept in GameState::Default()
// (the collection has a header of its own: collection_savable.hpp).
#include <cstdint>
#include <string>
#include <string_view>

#include "save/single_value_savable.hpp"

// Zero-based index of the level played next (shown as index + 1).
class LevelIndexSavable final : public SingleValueSavable<int32_t> {
 public:
  static constexpr std::string_view kTypeName = "LevelIndexSavable";
  std::string_view TypeName() const override { return kTypeName; }
};

// The currency balance. Add to it with AddSaturating (saturating.hpp).
class CurrencySavable final : public SingleValueSavable<int32_t> {
 public:
  static constexpr std::string_view kTypeName = "CurrencySavable";
  std::string_view TypeName() const override { return kTypeName; }
};

// Progress towards the next reward, in percent (0 to 100).
class RewardProgressSavable final : public SingleValueSavable<int32_t> {
 public:
  static constexpr std::string_view kTypeName = "RewardProgressSavable";
  std::string_view TypeName() const override { return kTypeName; }
};

// The privacy policy has been accepted.
class PolicyAcceptedSavable final : public SingleValueSavable<bool> {
 public:
  static constexpr std::string_view kTypeName = "PolicyAcceptedSavable";
  std::string_view TypeName() const override { return kTypeName; }
};

// The price paid for a random unlock whose car is not given yet; 0 when
// none is open. Stored with the price's taking and cleared with the car's
// giving, so a purchase cut off by a kill is completed at the next start.
class PendingRandomUnlockSavable final : public SingleValueSavable<int32_t> {
 public:
  static constexpr std::string_view kTypeName = "PendingRandomUnlockSavable";
  std::string_view TypeName() const override { return kTypeName; }
};

// Unique id of the collectible unlocked most recently; empty before the first.
class LastUnlockedCollectibleSavable final : public SingleValueSavable<std::string> {
 public:
  static constexpr std::string_view kTypeName = "LastUnlockedCollectibleSavable";
  std::string_view TypeName() const override { return kTypeName; }

 protected:
  std::string DefaultValue() const override { return std::string(); }
};
