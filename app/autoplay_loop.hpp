#pragma once
// The built-in player's choices at the end of a level, as a person makes
// them: it revives the first failure of a level started from home (trying the
// ad twice at most) and declines every later one; it doubles a summary's currency now and then
// and claims a reward now and then, by a coin of its own seeded from the run's
// seed, so the game's random stream is not disturbed; and it waits out the
// sandbox ad until its close button shows, then closes it. The
// InterfacePlayer presses what this chooses, after its reaction time.
#include <cstdint>

#include "app/autoplay_dice.hpp"
#include "cars/component_subscriptions.hpp"
#include "content/level_loop/level_loop_builder.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/button.hpp"

struct AdRequested;

namespace app {

class LoopPlayer : public engine::Behaviour<LoopPlayer> {
 public:
  float doubleChance = 0.35f;  // of taking a summary's doubling
  float claimChance = 0.6f;    // of claiming a reward
  int reviveAttempts = 2;      // revive taps per level before declining
  float gainCurrencyChance = 0.5f;  // of watching an ad for coins, once a visit, when short of a car's price

  void SetLoop(const LevelLoopObjects& objects);
  void Seed(uint64_t seed) { coin.Seed(seed); }
  // The loop button to tap now, or null.
  engine::Button* Choose() const;
  // True with this chance, by the player's own coin.
  bool Flip(float chance) { return coin.Chance(chance); }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnAdRequested(const AdRequested& e);

  engine::Handle<engine::Button> revive, declineRevive, multiply, declineCurrency, claim, declineReward, adClose,
      fakeAdWatched;
  int reviveTaps = 0;       // ad requests for a revive since the level was started from home
  bool revived = false;     // a revive was used since then
  bool takeDouble = false;  // decided when a summary starts
  bool takeReward = false;  // decided when a reward panel opens
  PlayerDice coin;
  ComponentSubscriptions subscriptions;
};

}  // namespace app
