#pragma once
// What the end-of-level screens gave in a run, for the report: the currency
// earned (the wallet's growth since the first level started; the loop only
// ever pays in), the reward progress at the end, the revives used, the doublings
// and rewards offered and taken, and the cars unlocked. Counts come from the
// bus: an ad counts as taken on its Watched answer for the offer's source.
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "cars/component_subscriptions.hpp"

struct AdFinished;

namespace app {

class LoopTally {
 public:
  LoopTally();
  LoopTally(const LoopTally&) = delete;
  LoopTally& operator=(const LoopTally&) = delete;

  int RevivesUsed() const { return revivesUsed_; }
  // From a level's finish to the end of the transition that follows it: the
  // end-of-level screens are still going.
  bool AwaitingHome() const { return awaitingHome_; }
  nlohmann::json ToJson() const;

 private:
  void OnAdFinished(const AdFinished& e);

  // Read when the first level starts: the saved data is surely loaded by
  // then, and a report made without saved data never reads it.
  std::optional<int64_t> currencyAtStart_;
  int revivesUsed_ = 0;
  int summaries_ = 0;
  int doublingsTaken_ = 0;
  int rewardsOffered_ = 0;
  int rewardsTaken_ = 0;
  int carsUnlocked_ = 0;
  bool awaitingHome_ = false;
  ComponentSubscriptions subscriptions_;
};

}  // namespace app
