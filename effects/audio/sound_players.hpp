#pragma once
// The ten sound players, each a one-line rule: which event plays which clip.
// The two steer players hold their three clips in SteerType order (Normal,
// CloseCall, Slow) and play the one of the lane change's type.
#include "core/events/all.hpp"
#include "effects/audio/audio.hpp"

#define LANECODE_SOUND_PLAYER(Name, EventType)         \
  class Name : public engine::Behaviour<Name, Audio> { \
   protected:                                          \
    void Awake() override;                             \
                                                       \
   private:                                            \
    void On##EventType(const EventType& e);            \
  };

LANECODE_SOUND_PLAYER(CarCrashedAudio, CarCrashed)
LANECODE_SOUND_PLAYER(CarPassedAudio, CarPassed)
LANECODE_SOUND_PLAYER(CarSteerStartedAudio, CarSteerStarted)
LANECODE_SOUND_PLAYER(CarSteerCompletedAudio, CarSteerCompleted)
LANECODE_SOUND_PLAYER(CollectibleUnlockedAudio, CollectibleUnlocked)
LANECODE_SOUND_PLAYER(CollectionElementFeaturedAudio, CollectionElementFeatured)
LANECODE_SOUND_PLAYER(CurrencyChangedAudio, SavableChanged)
LANECODE_SOUND_PLAYER(LevelCompletedAudio, LevelProgressAdded)
LANECODE_SOUND_PLAYER(LevelSummaryStartedAudio, LevelSummaryStarted)
LANECODE_SOUND_PLAYER(RewardPanelRequestedAudio, RewardPanelRequested)

#undef LANECODE_SOUND_PLAYER
