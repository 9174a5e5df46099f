#include "scoring/level_progress_manager.hpp"

#include <algorithm>

#include "core/events/all.hpp"
#include "engine/scene.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

void LevelProgressManager::Awake() {
  subscriptions.Add(CarPassed::Subscribe<&LevelProgressManager::OnCarPassed>(this));
  subscriptions.Add(LevelStarted::Subscribe<&LevelProgressManager::OnLevelStarted>(this));
}

// A new level drops a finish still pending from the previous one.
void LevelProgressManager::OnLevelStarted(const LevelStarted& e) {
  StopRoutine(finishing);
  requiredProgress = e.RequiredProgress;
  totalProgress = 0;
}

void LevelProgressManager::OnCarPassed(const CarPassed& e) {
  if (e.IsScored) AddProgress(1);
}

// Passes that arrive while the finish is pending still announce the full
// progress, but start no second finish: a level finishes once.
void LevelProgressManager::AddProgress(int progress) {
  totalProgress = std::min(totalProgress + progress, requiredProgress);
  LevelProgressAdded::Invoke(LevelProgressAdded(progress, totalProgress, requiredProgress));
  if (totalProgress == requiredProgress && !scene()->Routines().IsRunning(finishing))
    finishing = StartRoutine(FinishLevel());
}

engine::Routine LevelProgressManager::FinishLevel() {
  co_await engine::WaitSeconds(levelFinishedDelay);
  const ScoreAdded* score = ScoreAdded::Last();
  LevelFinished::Invoke(LevelFinished(GameState::Default().Get<LevelIndexSavable>().Value(), LevelResult::Completed,
                                      score ? score->TotalScore : 0));
}
