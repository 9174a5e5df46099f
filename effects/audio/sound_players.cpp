/*
 * Gives each sound player an Awake that subscribes its handler to one event, then defines the
 * handlers, which filter the event and choose the clip. The two steer players pass the steer type
 * as clip index; the others pass -1 for a random clip.
 */
#include "effects/audio/sound_players.hpp"

#include "save/game_state_savables.hpp"

// Audio::Awake comes first because it adds the source that Play needs. The subscription joins the
// base's list, which Audio::OnDestroy clears.
#define LANECODE_SUBSCRIBE(Name, EventType)                              \
  void Name::Awake() {                                                   \
    Audio::Awake();                                                      \
    subscriptions.Add(EventType::Subscribe<&Name::On##EventType>(this)); \
  }

LANECODE_SUBSCRIBE(CarCrashedAudio, CarCrashed)
LANECODE_SUBSCRIBE(CarPassedAudio, CarPassed)
LANECODE_SUBSCRIBE(CarSteerStartedAudio, CarSteerStarted)
LANECODE_SUBSCRIBE(CarSteerCompletedAudio, CarSteerCompleted)
LANECODE_SUBSCRIBE(CollectibleUnlockedAudio, CollectibleUnlocked)
LANECODE_SUBSCRIBE(CollectionElementFeaturedAudio, CollectionElementFeatured)
LANECODE_SUBSCRIBE(CurrencyChangedAudio, SavableChanged)
LANECODE_SUBSCRIBE(LevelCompletedAudio, LevelProgressAdded)
LANECODE_SUBSCRIBE(LevelSummaryStartedAudio, LevelSummaryStarted)
LANECODE_SUBSCRIBE(RewardPanelRequestedAudio, RewardPanelRequested)

#undef LANECODE_SUBSCRIBE

void CarCrashedAudio::OnCarCrashed(const CarCrashed&) { Play(-1); }
void CarPassedAudio::OnCarPassed(const CarPassed& e) {
  if (e.IsScored) Play(-1);
}
void CarSteerStartedAudio::OnCarSteerStarted(const CarSteerStarted& e) { Play(static_cast<int>(e.SteerType)); }
void CarSteerCompletedAudio::OnCarSteerCompleted(const CarSteerCompleted& e) { Play(static_cast<int>(e.SteerType)); }
void CollectibleUnlockedAudio::OnCollectibleUnlocked(const CollectibleUnlocked&) { Play(-1); }
void CollectionElementFeaturedAudio::OnCollectionElementFeatured(const CollectionElementFeatured&) { Play(-1); }
// The event reports a write of any saved value; the cast yields null for all but the currency. The
// amount is not looked at, so gains and spending sound alike.
void CurrencyChangedAudio::OnSavableChanged(const SavableChanged& e) {
  if (dynamic_cast<const CurrencySavable*>(e.Savable.Get())) Play(-1);
}
// With 10 required, the clip plays at a total of 10 and not at 9 or 11.
void LevelCompletedAudio::OnLevelProgressAdded(const LevelProgressAdded& e) {
  if (e.TotalProgress == e.RequiredProgress) Play(-1);
}
void LevelSummaryStartedAudio::OnLevelSummaryStarted(const LevelSummaryStarted&) { Play(-1); }
void RewardPanelRequestedAudio::OnRewardPanelRequested(const RewardPanelRequested&) { Play(-1); }
