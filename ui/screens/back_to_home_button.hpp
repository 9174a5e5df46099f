#pragma once
// The back button of the level overlay and of the screens that lead home.
// In a level (from a level start request to the end of the following
// transition) a click pauses and ends the level as Exited; outside a level
// it asks for the home screen. It acts on the clicks of the button on its
// own object. The exit carries the level's score: the last delivered
// ScoreAdded, or 0 when none was delivered since the level started (an
// earlier level's score is not this level's).
#include "core/events/level_events.hpp"
#include "core/events/scoring_events.hpp"
#include "engine/component.hpp"
#include "ui/widgets/subscriptions.hpp"

class BackToHomeButton : public engine::Behaviour<BackToHomeButton> {
 public:
  BackToHomeButton() = default;
  BackToHomeButton(const BackToHomeButton& other) : Behaviour(other) {}
  bool IsLevel() const { return isLevel; }
  void Click();

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  int32_t LevelScore() const;
  bool isLevel = false;
  Ondrel::EventRef<ScoreAdded> scoreAtLevelStart;
  Subscriptions subscriptions;
};
