/*
 * Builds the set for kKey on the first call and returns that same set afterwards.
 */
#include "save/game_state.hpp"

SavableSet& GameState::Default() {
  static SavableSet set(kKey);
  return set;
}
