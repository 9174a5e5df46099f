#include "level/layout.hpp"

#include "core/events/level_events.hpp"
#include "core/random_utils.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "level/environment_set.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

void RoadSlot::Awake() { subscriptions.Add(LevelSpawned::Subscribe<&RoadSlot::OnLevelSpawned>(this)); }

// A missing environment, road set or road leaves the slot empty.
void RoadSlot::OnLevelSpawned(const LevelSpawned& e) {
  const EnvironmentSet* environment = e.EnvironmentSet.Get();
  if (!environment || !environment->Roads || e.LayoutIndex < 0) return;
  const auto& roads = environment->Roads->Roads;
  if (static_cast<size_t>(e.LayoutIndex) >= roads.size() || !roads[static_cast<size_t>(e.LayoutIndex)]) return;
  scene()->InstantiatePooled(*roads[static_cast<size_t>(e.LayoutIndex)], &gameObject());
}

void SegmentSlot::Awake() { subscriptions.Add(LevelSpawned::Subscribe<&SegmentSlot::OnLevelSpawned>(this)); }

void SegmentSlot::OnLevelSpawned(const LevelSpawned& e) {
  const EnvironmentSet* environment = e.EnvironmentSet.Get();
  if (!environment || segmentSetIndex < 0 || static_cast<size_t>(segmentSetIndex) >= environment->SegmentSets.size())
    return;
  const SegmentSet* set = environment->SegmentSets[static_cast<size_t>(segmentSetIndex)];
  if (!set || set->Segments.empty()) return;
  const int32_t level = GameState::Default().Get<LevelIndexSavable>().Value();
  const int32_t k = RandomUtils::Range(0, static_cast<int32_t>(set->Segments.size()), level,
                                       gameObject().SiblingIndex());
  const engine::GameObject* segment = set->Segments[static_cast<size_t>(k)];
  if (!segment) return;
  // Segments are authored for the right of the road (their front towards -x);
  // on the left they are turned round, so both sides face the road.
  engine::GameObject& piece = scene()->InstantiatePooled(*segment, &gameObject());
  if (transform().Position().x < 0) piece.GetTransform().SetLocalRotation(engine::Quat::Euler(0, 180, 0));
}
