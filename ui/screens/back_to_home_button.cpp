/*
 * Tracks from events whether a level is running, so that one click handler can either end the
 * level or ask for the home screen.
 */
#include "ui/screens/back_to_home_button.hpp"

#include "core/events/navigation_events.hpp"
#include "core/events/scoring_events.hpp"
#include "engine/game_object.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "ui/screens/click_binding.hpp"

void BackToHomeButton::Awake() {
  BindClick<&BackToHomeButton::Click>(GetComponent<WidgetButton>(), this);
  subscriptions.Add(LevelStartRequested::Subscribe([this](const LevelStartRequested&) { isLevel = true; }));
  // Keeps the event itself, not its total, so LevelScore can tell by identity whether a newer one
  // has arrived since.
  subscriptions.Add(LevelStarted::Subscribe([this](const LevelStarted&) { scoreAtLevelStart = ScoreAdded::LastRef(); }));
  subscriptions.Add(LevelTransitionFinished::Subscribe([this](const LevelTransitionFinished&) { isLevel = false; }));
}

void BackToHomeButton::Click() {
  if (!isLevel) {
    BackToHomeRequested().Invoke();
    return;
  }
  // LevelTransitionPanel publishes the matching PauseToggled(false) once the transition started by
  // the Exited result has ended.
  PauseToggled(true).Invoke();
  LevelFinished(GameState::Default().Get<LevelIndexSavable>().Value(), LevelResult::Exited, LevelScore()).Invoke();
}

int32_t BackToHomeButton::LevelScore() const {
  const ScoreAdded* last = ScoreAdded::Last();
  if (!last || last == scoreAtLevelStart.Get()) return 0;
  return last->TotalScore;
}
