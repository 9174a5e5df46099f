#pragma once
// The built-in player's hands on the interface (with --autoplay): it taps
// the screens' buttons as a person would, through the interface's event
// system and the gesture input, a press one frame and the release the next,
// and only what is on screen, taking input and not covered by something
// else. It accepts the privacy policy, looks at the settings the first time
// it sees the home screen and comes back, taps play, declines the rating
// prompt, and, when told to, taps the level's back button some seconds into
// every level.
//
// The collection: it opens it the first time it sees the home screen, and
// again whenever the wallet holds the price of a car still for sale. There
// it looks through the tabs on its first visit, buys random cars while it
// can (waiting out each roulette), now and then watches an ad for currency
// when a car is for sale that it cannot pay yet, and goes back home.
// Steering is the AutoPlayer's. Its waits are game time (Clock::Frame).
#include <cstdint>
#include <optional>
#include <vector>

#include "app/autoplay_dice.hpp"
#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"
#include "content/collection/collection_builder.hpp"
#include "ui/layout/interface_builder.hpp"

class UnlockRandomCollectibleButton;
struct LevelStarted;
struct LevelFinished;

namespace app {

class LoopPlayer;

class InterfacePlayer : public engine::Behaviour<InterfacePlayer> {
 public:
  // A person needs a moment to read a screen before tapping.
  float reactionSeconds = 0.6f;
  std::optional<double> backAfterSeconds;

  // How long the player sits on the home screen before tapping Play: drawn
  // afresh each time Play shows, from the player's own dice.
  void SetHomeWait(float meanSeconds, float deviationSeconds, uint64_t seed) {
    homeWaitMean = meanSeconds;
    homeWaitDeviation = deviationSeconds;
    dice.Seed(seed, 2);
  }

  void SetInterface(const InterfaceObjects& objects);
  void SetCollection(const CollectionObjects& objects);
  // The end-of-level choices, asked before the screens' own buttons.
  void SetLoopPlayer(LoopPlayer* player) { loopPlayer = player; }
  // On screen: active, usable, and under groups that are opaque and take input.
  static bool OnScreen(const engine::Selectable* control);
  // Nothing else takes the press at the control's centre (a screen or an
  // input blocker over it).
  static bool Uncovered(const engine::Selectable& control);

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  void Update() override;

 private:
  // The control to tap now, or null.
  engine::Selectable* Choose();
  // On the collection screen: the next tap there, or null to wait.
  engine::Selectable* ChooseInCollection();
  bool WantsCollection() const;
  engine::Toggle* NextTab() const;
  void Press(engine::Selectable& control);
  void Release();

  engine::Handle<engine::Button> accept, play, back, rateDecline, settings, settingsBack;
  bool settingsVisited = false;
  engine::Handle<engine::Button> collection, collectionBack, unlock, gainCurrency;
  std::vector<engine::Handle<engine::Toggle>> tabs;
  engine::Handle<UnlockRandomCollectibleButton> randomUnlock;
  int collectionVisits = 0;
  size_t tabsLookedAt = 0;    // on the first visit, the tabs tapped so far
  bool adForCoins = false;    // decided when a visit starts, dropped once the ad is asked for
  double levelStartedAt = -1;  // game time of the running level's start, -1 outside a level
  double readySince = -1;      // game time since which the chosen button has been on screen
  engine::Handle<engine::Selectable> waitingFor;
  engine::Handle<LoopPlayer> loopPlayer;
  bool pressing = false;
  float homeWaitMean = 0.6f, homeWaitDeviation = 0;
  double waitBeforePress = 0;
  PlayerDice dice;
  engine::Vec2 pressedAt;
  ComponentSubscriptions subscriptions;
};

}  // namespace app
