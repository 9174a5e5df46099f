#pragma once
// The player's progress and possessions: one document under
// "DefaultGameState" (game_state_savables.hpp and collection_savable.hpp
// list its classes).
#include "save/savable_set.hpp"

class GameState {
 public:
  static constexpr const char* kKey = "DefaultGameState";
  // Loaded from the store at its first use.
  static SavableSet& Default();
};
