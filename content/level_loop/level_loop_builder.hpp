#pragma once
// Builds the end-of-level screens into the game scene, on a canvas of their
// own drawn over the screens' canvas: the crash resolver, the revive offer,
// the level summary with its reward progress bar, the reward panel, the ads
// toast, the developer fake ad, and the rewarded-ad service with the
// sandbox's full-screen ad on top of everything. Tunables come from
// assets/ui/level_loop/level_loop.json.
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"

class RevivePanel;
class LevelSummaryPanel;
class RewardPanel;
class SandboxAdScreen;
class RewardedAdService;
class AdsMessages;
class FakeAdPanel;
class CrashResolver;

struct LevelLoopObjects {
  CrashResolver* crashResolver = nullptr;
  RevivePanel* revive = nullptr;
  LevelSummaryPanel* summary = nullptr;
  RewardPanel* reward = nullptr;
  SandboxAdScreen* adScreen = nullptr;
  RewardedAdService* adService = nullptr;
  AdsMessages* adsMessages = nullptr;
  FakeAdPanel* fakeAd = nullptr;
  // The buttons a player (and the built-in one) presses.
  engine::Button* reviveButton = nullptr;
  engine::Button* declineReviveButton = nullptr;
  engine::Button* multiplyCurrencyButton = nullptr;
  engine::Button* declineCurrencyButton = nullptr;
  engine::Button* claimRewardButton = nullptr;
  engine::Button* declineRewardButton = nullptr;
  engine::Button* adCloseButton = nullptr;
  engine::Button* fakeAdWatchedButton = nullptr;  // the developer fake ad's "Watched"
};

// The objects are built inactive and woken together, so every reference is
// in place before any creation hook runs. The returned objects live as long
// as the scene keeps them; the crash marker template lives in the builder's
// own storage until ReleaseLevelLoopTemplates.
LevelLoopObjects BuildLevelLoop(engine::Scene& scene);
void ReleaseLevelLoopTemplates();
