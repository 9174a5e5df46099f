/*
 * Wires the in-level overlay and the transition cover to level events. The cover runs itself once
 * shown: OnShow publishes the start and begins the hide, and OnHide publishes the end.
 */
#include "ui/screens/level_panel.hpp"
#include "ui/screens/level_transition_panel.hpp"

void LevelPanel::Awake() {
  subscriptions.Add(LevelStarted::Subscribe<&LevelPanel::OnLevelStarted>(this));
  subscriptions.Add(LevelProgressAdded::Subscribe<&LevelPanel::OnLevelProgressAdded>(this));
  subscriptions.Add(LevelFinished::Subscribe<&LevelPanel::OnLevelFinished>(this));
  subscriptions.Add(ReviveUsed::Subscribe<&LevelPanel::OnReviveUsed>(this));
}

void LevelTransitionPanel::Awake() {
  subscriptions.Add(LevelSummaryFinished::Subscribe([this](const LevelSummaryFinished&) { Cover(); }));
  subscriptions.Add(ReviveDeclined::Subscribe([this](const ReviveDeclined&) { Cover(); }));
  subscriptions.Add(LevelFinished::Subscribe([this](const LevelFinished& e) {
    // Other results wait for LevelSummaryFinished or ReviveDeclined before covering.
    if (e.LevelResult == LevelResult::Exited) Cover();
  }));
}

void LevelTransitionPanel::OnShow() {
  Panel::OnShow();
  LevelTransitionStarted().Invoke();
  Hide(true);
}

void LevelTransitionPanel::OnHide() {
  Panel::OnHide();
  if (!wasShown) return;
  // The pause is lifted first, so LevelTransitionFinished is published after the request to
  // resume.
  PauseToggled(false).Invoke();
  LevelTransitionFinished().Invoke();
}
