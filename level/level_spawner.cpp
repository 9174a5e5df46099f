#include "level/level_spawner.hpp"

#include <algorithm>
#include <cmath>

#include "core/events/level_events.hpp"
#include "core/random_utils.hpp"
#include "engine/scene.hpp"
#include "level/custom_level.hpp"
#include "level/environment_set.hpp"
#include "level/layout.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

void LevelSpawner::Awake() {
  subscriptions.Add(LevelTransitionStarted::Subscribe<&LevelSpawner::OnLevelTransitionStarted>(this));
  subscriptions.Add(LevelStartRequested::Subscribe<&LevelSpawner::OnLevelStartRequested>(this));
}

CustomLevel* LevelSpawner::CustomLevelFor(int levelIndex) const {
  if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= customLevels.size()) return nullptr;
  return customLevels[static_cast<size_t>(levelIndex)];
}

// A custom level naming a layout that does not exist falls back to the
// seeded pick instead of indexing past the list.
int LevelSpawner::LayoutIndexFor(int levelIndex) const {
  const CustomLevel* custom = CustomLevelFor(levelIndex);
  if (custom && custom->LayoutIndex >= 0 && static_cast<size_t>(custom->LayoutIndex) < layoutTemplates.size())
    return custom->LayoutIndex;
  std::vector<size_t> candidates;
  for (size_t i = 0; i < layoutTemplates.size(); ++i) {
    const Layout* layout = layoutTemplates[i] ? layoutTemplates[i]->GetComponent<Layout>() : nullptr;
    if (layout && layout->UnlockedAtLevel <= levelIndex) candidates.push_back(i);
  }
  if (candidates.empty()) return layoutTemplates.empty() ? -1 : 0;
  const int32_t k = RandomUtils::Range(0, static_cast<int32_t>(candidates.size()), levelIndex, 0);
  const engine::GameObject* picked = layoutTemplates[candidates[static_cast<size_t>(k)]];
  auto first = std::find(layoutTemplates.begin(), layoutTemplates.end(), picked);
  return static_cast<int>(first - layoutTemplates.begin());
}

void LevelSpawner::BuildLevel() {
  if (Layout* old = currentLayout.Get()) scene()->DestroyImmediate(old->gameObject());
  currentLayout = nullptr;
  const int32_t level = GameState::Default().Get<LevelIndexSavable>().Value();
  CustomLevel* custom = CustomLevelFor(level);
  const int layoutIndex = LayoutIndexFor(level);
  if (layoutIndex < 0) return;
  engine::GameObject& instance =
      scene()->InstantiatePooled(*layoutTemplates[static_cast<size_t>(layoutIndex)], &gameObject());
  currentLayout = instance.GetComponent<Layout>();
  EnvironmentSet* environment = environmentSets.empty() ? nullptr : environmentSets.front();
  LevelSpawned::Invoke(LevelSpawned(layoutIndex, environment, custom));
}

int LevelSpawner::RequiredProgressFor(int levelIndex) const {
  const CustomLevel* custom = CustomLevelFor(levelIndex);
  if (custom && !custom->CustomCarSpawns.empty()) return static_cast<int>(custom->CustomCarSpawns.size());
  return static_cast<int>(std::trunc(requiredProgressCurve.Evaluate(static_cast<float>(levelIndex))));
}

float LevelSpawner::DifficultyFor(int levelIndex) const {
  const CustomLevel* custom = CustomLevelFor(levelIndex);
  float difficulty = custom && custom->DifficultyOverride >= 0 ? custom->DifficultyOverride
                                                                 : difficultyCurve.Evaluate(static_cast<float>(levelIndex));
  return std::clamp(difficulty, 0.0f, 1.0f);
}

void LevelSpawner::OnLevelStartRequested(const LevelStartRequested& e) {
  LevelStarted::Invoke(LevelStarted(e.Index, RequiredProgressFor(e.Index), DifficultyFor(e.Index)));
}
