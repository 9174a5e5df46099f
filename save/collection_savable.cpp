/*
 * Records each collectible id once, checking first because Add expects an absent key.
 */
#include "save/collection_savable.hpp"

void CollectionSavable::Unlock(const std::string& uniqueId) {
  if (IsUnlocked(uniqueId)) return;
  Add(uniqueId, true);
}
