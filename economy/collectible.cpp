/*
 * Resolves a collectible's picture, id and ownership; ownership is stored under the id, so
 * instances of one template share it.
 */
#include "economy/collectible.hpp"

#include "core/events/economy_events.hpp"
#include "engine/game_object.hpp"
#include "save/collection_savable.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"

const Picture* Collectible::Preview() const {
  if (const Picture* runtime = runtimePreview.Get()) return runtime;
  return preview.get();
}

std::string Collectible::UniqueId() const { return StripCloneSuffix(gameObject().Name()); }

bool Collectible::IsUnlocked() const {
  // This type counts as owned without a look at the saved collection.
  if (type == CollectibleType::None) return true;
  return GameState::Default().Get<CollectionSavable>().IsUnlocked(UniqueId());
}

void Collectible::Unlock() {
  const std::string id = UniqueId();
  // Both savables are updated before the event goes out, so its listeners can read the new state.
  GameState::Default().Get<CollectionSavable>().Unlock(id);
  GameState::Default().Get<LastUnlockedCollectibleSavable>().SetValue(id);
  CollectibleUnlocked::Invoke(CollectibleUnlocked(this));
}
