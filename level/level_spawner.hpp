#pragma once
// Builds the layout of the saved level (before the first frame and behind
// every level transition), dresses it through LevelSpawned, and announces a
// requested level with its required passes and difficulty. The look of a
// level depends only on its index.
#include <vector>

#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "level/keyframe_curve.hpp"

class CustomLevel;
class EnvironmentSet;
class Layout;
struct LevelTransitionStarted;
struct LevelStartRequested;

class LevelSpawner : public engine::Behaviour<LevelSpawner> {
 public:
  // Authored settings.
  std::vector<CustomLevel*> customLevels;  // entry n (if set) makes level n hand-made
  KeyframeCurve requiredProgressCurve;
  KeyframeCurve difficultyCurve;
  std::vector<const engine::GameObject*> layoutTemplates;  // each carries a Layout
  std::vector<EnvironmentSet*> environmentSets;      // only the first is used

  Layout* CurrentLayout() const { return currentLayout.Get(); }
  // The layout index level n is built with.
  int LayoutIndexFor(int levelIndex) const;
  int RequiredProgressFor(int levelIndex) const;
  float DifficultyFor(int levelIndex) const;

 protected:
  void Awake() override;
  void Start() override { BuildLevel(); }
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnLevelTransitionStarted(const LevelTransitionStarted&) { BuildLevel(); }
  void OnLevelStartRequested(const LevelStartRequested& e);
  void BuildLevel();
  CustomLevel* CustomLevelFor(int levelIndex) const;

  engine::Handle<Layout> currentLayout;
  ComponentSubscriptions subscriptions;
};
