/*
 * Runs the chain of levels as a loop of events and two timed routines. LevelStarted opens a level
 * to the finish and crash handlers; the first finish pauses the game and starts NextLevel, which
 * lifts the pause and asks for a level again. A crash only raises LevelFinished, so its pause and
 * restart come from OnLevelFinished.
 */
#include "app/level_driver.hpp"

#include "core/events/all.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/saturating.hpp"

namespace app {

void LevelDriver::Awake() {
  subscriptions.Add(LevelStarted::Subscribe<&LevelDriver::OnLevelStarted>(this));
  subscriptions.Add(LevelFinished::Subscribe<&LevelDriver::OnLevelFinished>(this));
  subscriptions.Add(CarCrashed::Subscribe<&LevelDriver::OnCarCrashed>(this));
}

void LevelDriver::Start() { routine = StartRoutine(StartLevel(startDelay)); }

void LevelDriver::OnLevelStarted(const LevelStarted&) {
  inLevel = true;
  finished = false;
}

// Only the first finish of a level counts; a time-out or a crash that
// follows it changes nothing.
void LevelDriver::OnLevelFinished(const LevelFinished& e) {
  if (!inLevel || finished) return;
  finished = true;
  PauseToggled::Invoke(PauseToggled(true));
  if (e.LevelResult == LevelResult::Completed) AddSaturating(GameState::Default().Get<LevelIndexSavable>(), 1);
  // Whatever routine is still waiting is stopped before the new one takes its place, or two could
  // ask for a level.
  StopRoutine(routine);
  routine = StartRoutine(NextLevel());
}

void LevelDriver::OnCarCrashed(const CarCrashed&) {
  if (!inLevel || finished) return;
  const ScoreAdded* score = ScoreAdded::Last();
  LevelFinished::Invoke(LevelFinished(GameState::Default().Get<LevelIndexSavable>().Value(), LevelResult::Failed,
                                      score ? score->TotalScore : 0));
}

engine::Routine LevelDriver::StartLevel(float delay) {
  co_await engine::WaitSeconds(delay);
  LevelStartRequested::Invoke(LevelStartRequested(GameState::Default().Get<LevelIndexSavable>().Value()));
}

engine::Routine LevelDriver::NextLevel() {
  co_await engine::WaitSeconds(nextLevelPause);
  // Cleared before the transition events, so that a finish or crash they set off is ignored until
  // the next LevelStarted.
  inLevel = false;
  LevelTransitionStarted::Invoke(LevelTransitionStarted());
  PauseToggled::Invoke(PauseToggled(false));
  LevelTransitionFinished::Invoke(LevelTransitionFinished());
  co_await engine::WaitSeconds(startDelay);
  LevelStartRequested::Invoke(LevelStartRequested(GameState::Default().Get<LevelIndexSavable>().Value()));
}

}  // namespace app
