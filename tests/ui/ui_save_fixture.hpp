#pragma once
// UiTest with a fresh in-memory key-value store behind Prefs, so the game's
// savable sets start from their defaults in every test.
#include "core/events/service_events.hpp"
#include "engine/kv_store.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/prefs.hpp"
#include "ui/ui_test_fixture.hpp"

class UiSaveTest : public UiTest {
 protected:
  UiSaveTest() {
    Prefs::SetBackend(&store);
    PrefsChanged().Invoke();  // the sets live for the process; this reloads them
  }
  ~UiSaveTest() override {
    static engine::MemoryStore parked;
    Prefs::SetBackend(&parked);
  }
  static void SetLevelIndex(int32_t index) { GameState::Default().Get<LevelIndexSavable>().SetValue(index); }
  static void SetPolicyAccepted(bool accepted) {
    GameState::Default().Get<PolicyAcceptedSavable>().SetValue(accepted);
  }

  engine::MemoryStore store;
};
