#pragma once
// The player's settings and developer options: one document under
// "DefaultSettings" (settings_savables.hpp lists its classes).
#include "save/savable_set.hpp"

class GameSettings {
 public:
  static constexpr const char* kKey = "DefaultSettings";
  // Loaded from the store at its first use.
  static SavableSet& Default();
};
