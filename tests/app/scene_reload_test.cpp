/*
 * Clears the saved data from inside a running game and checks that it starts again as a new
 * player's would. Both tests start from the same advanced save, click the clear button of the live
 * scene and run on through the reload, which rebuilds the scene within the same GameApp. What is
 * in memory is checked while the game runs; the event log, and in the first test the store file
 * and exit status, are read after Shutdown.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/game_app.hpp"
#include "app/game_app_fixture.hpp"
#include "devtools/clear_prefs_button.hpp"
#include "engine/app_info.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/settings_savables.hpp"
#include "ui/screens/policy_panel.hpp"

namespace {

// A saved game five levels in, with currency, the policy accepted and
// developer mode on, in the store format the README documents.
constexpr const char* kSavedGame = R"({
  "format": 1,
  "entries": {
    "DefaultGameState": {"type": "string", "value": "[{\"$type\": \"PolicyAcceptedSavable, Lanecode\", \"Value\": true}, {\"$type\": \"LevelIndexSavable, Lanecode\", \"Value\": 4}, {\"$type\": \"CurrencySavable, Lanecode\", \"Value\": 350}]"},
    "DefaultSettings": {"type": "string", "value": "[{\"$type\": \"DeveloperModeSavable, Lanecode\", \"Value\": true}]"},
    "Rated": {"type": "int", "value": 1}
  }
})";

class SceneReload : public GameAppTest {
 protected:
  SceneReload() : GameAppTest("reload", kSavedGame, 3) {}
};

}  // namespace

TEST_F(SceneReload, ClearingTheDataStartsTheGameOverAsOnAFirstLaunch) {
  app::GameApp game(options, *host);
  game.Init();
  Frames(game, 30);
  // Proves that the save was loaded; without it the zeros expected below could come from a game
  // that never read it. The index counts from 0, so 4 is the fifth level.
  ASSERT_EQ(GameState::Default().Get<LevelIndexSavable>().Value(), 4);
  ClearPrefsButton* clear = game.GameScene().FindComponent<ClearPrefsButton>(true);
  ASSERT_NE(clear, nullptr);

  // The click only asks for the reload, so the old scene and its components are still there on the
  // next line.
  clear->Click();
  EXPECT_NE(game.GameScene().FindComponent<ClearPrefsButton>(true), nullptr) << "the frame finishes on the old scene";
  Frames(game, 1);  // the reload happens between this frame and the next
  EXPECT_FALSE(engine::Application::IsSceneReloadRequested());
  Frames(game, 60);

  EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>().Value(), 0) << "level 1";
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>().Value(), 0);
  EXPECT_FALSE(GameState::Default().Get<PolicyAcceptedSavable>().Value());
  EXPECT_FALSE(GameSettings::Default().Get<DeveloperModeSavable>().Value());
  // Looked up through the game again, because the components found before the reload belonged to
  // the old scene.
  PolicyPanel* policy = game.GameScene().FindComponent<PolicyPanel>(true);
  ASSERT_NE(policy, nullptr);
  EXPECT_TRUE(policy->IsShown()) << "the first launch's policy screen";
  game.Shutdown();

  const std::string log = EventLog();
  // Later searches start at this position, so that events logged before the clearing cannot
  // satisfy them.
  const size_t cleared = log.find("\"event\":\"PrefsChanged\"");
  ASSERT_NE(cleared, std::string::npos) << "one log across the reload";
  EXPECT_NE(log.find("\"CustomLevel\":\"Level1\"", cleared), std::string::npos) << "the road of level 1 after it";
  EXPECT_EQ(Read("data/prefs.json").find("\"Rated\""), std::string::npos) << "the plain entries went too";
  EXPECT_EQ(game.ExitCode(), 0);
}

// The save starts at index 4, so a start at index 0 can only follow from the clearing.
TEST_F(SceneReload, TheBuiltInPlayerIsBuiltAgainAndPlaysLevelOne) {
  // Set before the GameApp is built from these options.
  options.autoplay = true;
  app::GameApp game(options, *host);
  game.Init();
  Frames(game, 30);
  ClearPrefsButton* clear = game.GameScene().FindComponent<ClearPrefsButton>(true);
  ASSERT_NE(clear, nullptr);
  clear->Click();
  Frames(game, 600);
  game.Shutdown();

  const std::string log = EventLog();
  const size_t cleared = log.find("\"event\":\"PrefsChanged\"");
  ASSERT_NE(cleared, std::string::npos);
  // The searches are chained, each starting where the last one matched, which checks the order as
  // well: cleared, then policy accepted, then level started.
  const size_t accepted = log.find("\"event\":\"PolicyAccepted\"", cleared);
  ASSERT_NE(accepted, std::string::npos) << "the player accepts the policy again";
  EXPECT_NE(log.find("\"event\":\"LevelStartRequested\",\"fields\":{\"Index\":0}", accepted), std::string::npos)
      << "and plays level 1";
}
