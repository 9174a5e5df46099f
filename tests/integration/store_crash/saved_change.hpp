#pragma once
// One random change of the saved game, as the game makes them: a savable of
// the settings or the progress (which saves itself) or a plain entry saved
// at once. The crash children make them between kills.
#include <cstdint>
#include <string>

#include "engine/random.hpp"
#include "save/collection_savable.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/prefs.hpp"
#include "save/saturating.hpp"
#include "save/settings_savables.hpp"

inline void ChangeSomethingSaved(engine::Rng& rng, int32_t i) {
  switch (rng.Range(0, 5)) {
    case 0: AddSaturating(GameState::Default().Get<CurrencySavable>(), rng.Range(1, 500)); break;
    case 1: {
      auto& music = GameSettings::Default().Get<MusicSettingSavable>();
      music.SetValue(!music.Value());
      break;
    }
    case 2: {
      const std::string id = "Car" + std::to_string(rng.Range(0, 40));
      GameState::Default().Get<CollectionSavable>().Unlock(id);
      GameState::Default().Get<LastUnlockedCollectibleSavable>().SetValue(id);
      break;
    }
    case 3: AddSaturating(GameState::Default().Get<LevelIndexSavable>(), 1); break;
    default:
      Prefs::SetInt("ConsecutiveDaysCount", i);
      Prefs::Save();
      break;
  }
}

