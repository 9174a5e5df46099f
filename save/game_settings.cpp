/*
 * Builds the set for kKey on the first call and returns that same set afterwards.
 */
#include "save/game_settings.hpp"

SavableSet& GameSettings::Default() {
  static SavableSet set(kKey);
  return set;
}
