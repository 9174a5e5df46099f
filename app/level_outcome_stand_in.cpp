/*
 * Turns the crash and finish events of a running level into the events that end it. inLevel is the
 * gate: LevelStarted opens it, and the first LevelFinished closes it before anything else, so
 * later ones return at once. A crash raises a failed LevelFinished, which leads through
 * OnLevelFinished to ReviveDeclined after a wait, while a completed level leads to
 * LevelSummaryFinished.
 */
#include "app/level_outcome_stand_in.hpp"

#include "core/events/all.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/saturating.hpp"

namespace app {

void LevelOutcomeStandIn::Awake() {
  subscriptions.Add(LevelStarted::Subscribe<&LevelOutcomeStandIn::OnLevelStarted>(this));
  subscriptions.Add(LevelFinished::Subscribe<&LevelOutcomeStandIn::OnLevelFinished>(this));
  subscriptions.Add(CarCrashed::Subscribe<&LevelOutcomeStandIn::OnCarCrashed>(this));
}

void LevelOutcomeStandIn::OnLevelStarted(const LevelStarted&) { inLevel = true; }

// Only the first finish of a level counts; a time-out or a crash that
// follows it changes nothing. An exit is the screens' own business.
void LevelOutcomeStandIn::OnLevelFinished(const LevelFinished& e) {
  if (!inLevel) return;
  inLevel = false;
  if (e.LevelResult == LevelResult::Exited) return;
  PauseToggled(true).Invoke();
  StopRoutine(routine);
  if (e.LevelResult == LevelResult::Completed) {
    AddSaturating(GameState::Default().Get<LevelIndexSavable>(), 1);
    routine = StartRoutine(EndSummary());
  } else {
    routine = StartRoutine(DeclineRevive());
  }
}

void LevelOutcomeStandIn::OnCarCrashed(const CarCrashed&) {
  if (!inLevel) return;
  // The score reported is the total of the last ScoreAdded, or 0 when there has been none.
  const ScoreAdded* score = ScoreAdded::Last();
  LevelFinished(GameState::Default().Get<LevelIndexSavable>().Value(), LevelResult::Failed,
                score ? score->TotalScore : 0)
      .Invoke();
}

engine::Routine LevelOutcomeStandIn::EndSummary() {
  co_await engine::WaitSeconds(summarySeconds);
  LevelSummaryFinished().Invoke();
}

engine::Routine LevelOutcomeStandIn::DeclineRevive() {
  co_await engine::WaitSeconds(reviveSeconds);
  ReviveDeclined().Invoke();
}

}  // namespace app
