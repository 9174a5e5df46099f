#pragma once
// The built-in player's hands on the interface (with --autoplay): it taps
// the screens' buttons as a person would, through the interface's event
// system and the gesture input, a press one frame and the release the next,
// and only what is on screen and taking input. It accepts the privacy
// policy, looks at the settings the first time it sees the home screen and
// comes back, taps play, declines the rating prompt, and, when told to, taps
// the level's back button some seconds into every level.
// Steering is the AutoPlayer's. Its waits are game time (Clock::Frame).
#include <cstdint>
#include <optional>

#include "app/autoplay_dice.hpp"
#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/button.hpp"
#include "ui/layout/interface_builder.hpp"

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
  // The end-of-level choices, asked before the screens' own buttons.
  void SetLoopPlayer(LoopPlayer* player) { loopPlayer = player; }
  // On screen: active, usable, and under groups that are opaque and take input.
  static bool OnScreen(const engine::Button* button);

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  void Update() override;

 private:
  // The button to tap now, or null.
  engine::Button* Choose() const;
  void Press(engine::Button& button);
  void Release();

  engine::Handle<engine::Button> accept, play, back, rateDecline, settings, settingsBack;
  bool settingsVisited = false;
  double levelStartedAt = -1;  // game time of the running level's start, -1 outside a level
  double readySince = -1;      // game time since which the chosen button has been on screen
  engine::Handle<engine::Button> waitingFor;
  engine::Handle<LoopPlayer> loopPlayer;
  bool pressing = false;
  float homeWaitMean = 0.6f, homeWaitDeviation = 0;
  double waitBeforePress = 0;
  PlayerDice dice;
  engine::Vec2 pressedAt;
  ComponentSubscriptions subscriptions;
};

}  // namespace app
