#pragma once
// The unlocked collectibles, by unique id. Ids come back from the document
// with their first character upper-cased, so collectible names must not
// begin with a lower-case letter.
#include <string>
#include <string_view>

#include "save/dictionary_savable.hpp"

class CollectionSavable final : public DictionarySavable<std::string, bool> {
 public:
  static constexpr std::string_view kTypeName = "CollectionSavable";
  std::string_view TypeName() const override { return kTypeName; }

  // True when the id is in the map, whatever its stored boolean.
  bool IsUnlocked(const std::string& uniqueId) const { return ContainsKey(uniqueId); }
  // Adds (id, true) and so publishes SavableChanged; an id already unlocked
  // changes nothing.
  void Unlock(const std::string& uniqueId);
};
