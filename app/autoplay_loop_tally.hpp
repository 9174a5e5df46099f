#pragma once
// What the economy gave and took in a run, for the report: the currency
// earned and spent since the first level or visit to the collection (the
// rises and falls of the wallet), the reward progress at the end, the revives used, the doublings
// and rewards offered and taken, the ads watched for currency, and the cars
// unlocked: those bought with currency (by id, in order) and those won as
// rewards. Counts come from the bus: an ad counts as taken on its Watched
// answer for the offer's source.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cars/component_subscriptions.hpp"

struct AdFinished;
struct CollectibleUnlocked;
struct SavableChanged;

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
  void OnCollectibleUnlocked(const CollectibleUnlocked& e);
  void OnSavableChanged(const SavableChanged& e);

  void TakeBaseline();

  // Read when the first level starts or the collection first opens (the
  // wallet can change only after one of them): the saved data is surely
  // loaded by then, and a report made without saved data never reads it.
  std::optional<int64_t> currencyAtStart_;
  int64_t lastCurrency_ = 0;  // the wallet at its last change, once currencyAtStart_ is read
  int64_t currencyEarned_ = 0;
  int64_t currencySpent_ = 0;
  int currencyAdsWatched_ = 0;
  std::vector<std::string> carsBought_;
  int carsFromRewards_ = 0;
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
