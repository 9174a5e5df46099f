#pragma once
// Builds the layout of the saved level (before the first frame and behind
// every level transition), dresses it through LevelSpawned, and announces a
// requested level with its required passes and difficulty. The look of a
// level depends only on its index.
//
// From the frame after the first on, it copies into the pools every layout,
// road and roadside piece a level can take, poolWarmPerFrame a frame, so
// that building a later level copies no template: one of each layout and
// road (a level's pieces go back before the next are taken), and of each
// roadside piece as many as the slots of one layout that may pick it.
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
  int poolWarmPerFrame = 4;                          // copies of templates a frame

  Layout* CurrentLayout() const { return currentLayout.Get(); }
  // The layout index level n is built with.
  int LayoutIndexFor(int levelIndex) const;
  int RequiredProgressFor(int levelIndex) const;
  float DifficultyFor(int levelIndex) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnLevelTransitionStarted(const LevelTransitionStarted&) { BuildLevel(); }
  void OnLevelStartRequested(const LevelStartRequested& e);
  void BuildLevel();
  CustomLevel* CustomLevelFor(int levelIndex) const;
  // Copies up to `budget` templates into the pools; true while one is still short.
  bool WarmPools(int budget);
  engine::Routine WarmRoutine();

  engine::Handle<Layout> currentLayout;
  ComponentSubscriptions subscriptions;
};
