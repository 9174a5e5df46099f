#pragma once
// What events need to know of a collectible without depending on the
// economy: its unique id and its type. The collectible component implements it.
#include <string>

#include "core/enums.hpp"

class CollectibleIdentity {
 public:
  virtual ~CollectibleIdentity() = default;
  virtual std::string UniqueId() const = 0;
  virtual CollectibleType GetCollectibleType() const = 0;
};

// A scene object's name with every "(Clone)" removed: the id a template's
// instances share.
std::string StripCloneSuffix(std::string name);
// The same, in place (the text keeps its storage).
void EraseCloneSuffixes(std::string& name);
