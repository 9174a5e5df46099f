/*
 * Puts up the layout of the saved level and answers a start request with that level's required
 * progress and difficulty. Start builds the layout, announces it with LevelSpawned and then fills
 * the pools over the following frames. A custom level can replace the layout, the progress and the
 * difficulty separately; whatever it leaves open comes from the seeded pick or the curves.
 */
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

void LevelSpawner::Start() {
  BuildLevel();
  StartRoutine(WarmRoutine());
}

engine::Routine LevelSpawner::WarmRoutine() {
  // Waits before the first batch, so the frame that builds the level does no warming as well.
  do co_await engine::NextFrame();
  while (WarmPools(poolWarmPerFrame));
}

bool LevelSpawner::WarmPools(int budget) {
  engine::Scene& s = *scene();
  bool short_ = false;
  auto warm = [&](const engine::GameObject* templ, size_t count) {
    if (!templ || count == 0) return;
    // Once the budget is spent the walk goes on without copying, only to learn whether a pool is
    // still short and another frame is needed.
    if (budget > 0) budget -= static_cast<int>(s.WarmPool(*templ, count, static_cast<size_t>(budget)));
    if (s.PoolShortfall(*templ, count) > 0) short_ = true;
  };
  const EnvironmentSet* environment = environmentSets.empty() ? nullptr : environmentSets.front();
  std::vector<size_t> slotsOfSet;  // the most slots of one layout per segment set
  if (environment) slotsOfSet.assign(environment->SegmentSets.size(), 0);
  std::vector<SegmentSlot*> slots;
  for (size_t i = 0; i < layoutTemplates.size(); ++i) {
    const engine::GameObject* layout = layoutTemplates[i];
    if (!layout) continue;
    warm(layout, 1);
    if (environment && environment->Roads && i < environment->Roads->Roads.size())
      warm(environment->Roads->Roads[i], 1);
    slots.clear();
    layout->GetComponentsInChildren(slots, true);
    std::vector<size_t> here(slotsOfSet.size(), 0);
    for (const SegmentSlot* slot : slots)
      if (slot->segmentSetIndex >= 0 && static_cast<size_t>(slot->segmentSetIndex) < here.size())
        ++here[static_cast<size_t>(slot->segmentSetIndex)];
    // The maximum, not the sum, because one layout stands at a time: layouts with 3 and 5 slots of
    // a set need 5 pieces, not 8.
    for (size_t k = 0; k < here.size(); ++k) slotsOfSet[k] = std::max(slotsOfSet[k], here[k]);
  }
  // Each segment gets the full slot count, since every slot of a set may pick the same one.
  // Without an environment slotsOfSet is empty, so the pointer is not touched.
  for (size_t k = 0; k < slotsOfSet.size(); ++k)
    if (const SegmentSet* set = environment->SegmentSets[k])
      for (const engine::GameObject* segment : set->Segments) warm(segment, slotsOfSet[k]);
  return short_;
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
  // The layouts unlocked at this level, counted and then picked by rank, in list order.
  auto unlocked = [&](size_t i) {
    const Layout* layout = layoutTemplates[i] ? layoutTemplates[i]->GetComponent<Layout>() : nullptr;
    return layout && layout->UnlockedAtLevel <= levelIndex;
  };
  int32_t candidates = 0;
  for (size_t i = 0; i < layoutTemplates.size(); ++i) candidates += unlocked(i) ? 1 : 0;
  // With nothing unlocked the first layout serves; -1 means there are no layouts, and BuildLevel
  // then builds nothing.
  if (candidates == 0) return layoutTemplates.empty() ? -1 : 0;
  // Seeded with the level index, so a level gets the same layout each time it is built from the
  // same list.
  int32_t k = RandomUtils::Range(0, candidates, levelIndex, 0);
  size_t pick = 0;
  // k drops only on unlocked entries: with 0, 2 and 3 unlocked and k = 1, entry 0 lowers k to 0,
  // entry 1 is passed over and entry 2 is picked.
  for (size_t i = 0; i < layoutTemplates.size(); ++i)
    if (unlocked(i) && k-- == 0) {
      pick = i;
      break;
    }
  const engine::GameObject* picked = layoutTemplates[pick];
  // A template may be listed more than once. Its first index stands for all its entries, and so
  // leads to one road: picking the last of A, B, A returns 0.
  auto first = std::find(layoutTemplates.begin(), layoutTemplates.end(), picked);
  return static_cast<int>(first - layoutTemplates.begin());
}

void LevelSpawner::BuildLevel() {
  // Removed at once, so that the old layout's slots are gone before LevelSpawned is raised below
  // and do not dress themselves again.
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
  // Comes after the instance is made, because its road and segment slots fill themselves on this
  // event.
  LevelSpawned::Invoke(LevelSpawned(layoutIndex, environment, custom));
}

int LevelSpawner::RequiredProgressFor(int levelIndex) const {
  const CustomLevel* custom = CustomLevelFor(levelIndex);
  // A custom level without spawns takes its progress from the curve like any other.
  if (custom && !custom->CustomCarSpawns.empty()) return static_cast<int>(custom->CustomCarSpawns.size());
  // Fractions are cut off: keys (0, 10) and (10, 15) give 12.5 at level 5, which requires 12.
  return static_cast<int>(std::trunc(requiredProgressCurve.Evaluate(static_cast<float>(levelIndex))));
}

float LevelSpawner::DifficultyFor(int levelIndex) const {
  const CustomLevel* custom = CustomLevelFor(levelIndex);
  // An override of 0 counts as set; a negative one leaves the curve in charge. The clamp covers
  // both, so an override of 3 acts as 1.
  float difficulty = custom && custom->DifficultyOverride >= 0 ? custom->DifficultyOverride
                                                                 : difficultyCurve.Evaluate(static_cast<float>(levelIndex));
  return std::clamp(difficulty, 0.0f, 1.0f);
}

void LevelSpawner::OnLevelStartRequested(const LevelStartRequested& e) {
  LevelStarted::Invoke(LevelStarted(e.Index, RequiredProgressFor(e.Index), DifficultyFor(e.Index)));
}
