// Backing up and restoring progress in the game GameApp builds: the
// settings screen's buttons, the dialogs, the host's clipboard, and the
// restored game starting again from the code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/game_app.hpp"
#include "button_probe.hpp"
#include "engine/app_info.hpp"
#include "platform/host.hpp"
#include "save/collection_savable.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "ui/screens/home_panel.hpp"
#include "ui/screens/progress_backup_buttons.hpp"
#include "ui/screens/progress_backup_panel.hpp"
#include "ui/screens/progress_restore_panel.hpp"
#include "ui/screens/settings_button.hpp"

namespace fs = std::filesystem;

namespace {

// The game state is JSON text stored inside a JSON string, hence the escaped quotes. The tests
// below count on its values: level index 4, currency 350 and one unlocked car.
constexpr const char* kSavedGame = R"({
  "format": 1,
  "entries": {
    "DefaultGameState": {"type": "string", "value": "[{\"$type\": \"PolicyAcceptedSavable, Lanecode\", \"Value\": true}, {\"$type\": \"LevelIndexSavable, Lanecode\", \"Value\": 4}, {\"$type\": \"CurrencySavable, Lanecode\", \"Value\": 350}, {\"$type\": \"CollectionSavable, Lanecode\", \"Dictionary\": {\"Sedan\": true}}]"},
    "Rated": {"type": "int", "value": 1}
  }
})";

class ProgressBackupInGame : public ::testing::Test {
 protected:
  ProgressBackupInGame() {
    std::random_device seed;
    // The random number keeps runs that share the temporary directory apart.
    dir = fs::temp_directory_path() / ("lanecode-backup-" + std::to_string(seed()));
    fs::create_directories(dir / "data");
    // The unnamed stream is closed at the end of this statement, so the save is completely written
    // before Init starts the game.
    std::ofstream(dir / "data" / "prefs.json") << kSavedGame;
    options.headless = true;
    options.seed = 3;
    options.dataDir = (dir / "data").string();
    platform::HostOptions hostOptions;
    hostOptions.headless = true;
    host = platform::CreateHost(hostOptions);
    game = std::make_unique<app::GameApp>(options, *host);
    game->Init();
    Frames(30);
  }
  ~ProgressBackupInGame() override {
    // The game is shut down and destroyed while its host and its data directory still exist; only
    // then is the directory removed.
    game->Shutdown();
    game.reset();
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Frames(int count) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(game->Frame(1.0 / 60));
  }
  template <class C>
  C* Find() const {
    return game->GameScene().FindComponent<C>(true);
  }
  // Taps the button of a dialog by its object name, then lets the
  // interface answer.
  bool TapNamed(const char* name) {
    engine::GameObject* object = game->GameScene().Find(name);
    // The result is kept before the frames run, because a tap such as the one on RestoreButton can
    // rebuild the scene and destroy the object. A name that isn't found gives false.
    const bool tapped = object && Tap(object->GetComponent<engine::Button>());
    Frames(30);
    return tapped;
  }
  bool TapComponent(engine::Component* component) {
    const bool tapped = component && Tap(component->GetComponent<engine::Button>());
    Frames(30);
    return tapped;
  }
  std::optional<std::string> Clipboard() {
    std::optional<std::string> text;
    // The callback fills a local variable, so this works only with a host that answers before
    // ReadClipboard returns.
    host->ReadClipboard("", [&](std::optional<std::string> t) { text = std::move(t); });
    return text;
  }
  void CopyToClipboard(const std::string& text) { host->WriteClipboard(text, nullptr); }

  fs::path dir;
  app::Options options;
  std::unique_ptr<platform::Host> host;
  std::unique_ptr<app::GameApp> game;
};

}  // namespace

TEST_F(ProgressBackupInGame, TheCodeOnTheClipboardBringsTheProgressBackAfterTheConfirmation) {
  ASSERT_TRUE(TapComponent(Find<SettingsButton>()));
  ASSERT_TRUE(TapComponent(Find<ProgressBackupButton>()));
  ProgressBackupPanel* backup = Find<ProgressBackupPanel>();
  ASSERT_TRUE(backup && backup->IsShown());
  // No copy button was tapped: opening the backup screen has already put the code on the
  // clipboard.
  const std::optional<std::string> code = Clipboard();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, backup->Code());
  EXPECT_EQ(code->rfind("LANE-", 0), 0u) << *code;
  ASSERT_TRUE(TapNamed("DoneButton"));
  EXPECT_FALSE(backup->IsShown());

  // Play on, then take the code back.
  GameState::Default().Get<LevelIndexSavable>().SetValue(9);
  // Both values now differ from the saved 4 and 350, so the checks below can tell restored
  // progress from current progress.
  GameState::Default().Get<CurrencySavable>().SetValue(20);
  ASSERT_TRUE(TapComponent(Find<ProgressRestoreButton>()));
  ProgressRestorePanel* restore = Find<ProgressRestorePanel>();
  ASSERT_TRUE(restore && restore->IsShown());
  ASSERT_TRUE(TapNamed("PasteButton"));
  ASSERT_TRUE(restore->Checked().IsWhole());
  // The saved level index 4 appears as level 5, followed by the currency of 350 and the one
  // unlocked car.
  EXPECT_EQ(restore->Checked().summary, (ProgressSummary{5, 350, 1}));
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>().Value(), 20) << "nothing changes before the confirmation";

  // Cancel leaves the progress as it is.
  ASSERT_TRUE(TapNamed("CancelButton"));
  EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>().Value(), 9);

  // The dialog is opened and filled again after the cancel; the clipboard still holds the code.
  ASSERT_TRUE(TapComponent(Find<ProgressRestoreButton>()));
  ASSERT_TRUE(TapNamed("PasteButton"));
  ASSERT_TRUE(TapNamed("RestoreButton"));
  Frames(60);
  EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>().Value(), 4);
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>().Value(), 350);
  EXPECT_TRUE(GameState::Default().Get<CollectionSavable>().IsUnlocked("Sedan"));
  HomePanel* home = Find<HomePanel>();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->IsShown()) << "the game starts again from the restored progress";
  // Looked up again instead of using the earlier pointer, since the restart builds the screens
  // anew.
  ProgressRestorePanel* rebuilt = Find<ProgressRestorePanel>();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_FALSE(rebuilt->IsShown());
}

TEST_F(ProgressBackupInGame, ARefusedCodeSaysWhyAndOffersNoRestore) {
  ASSERT_TRUE(TapComponent(Find<SettingsButton>()));
  ASSERT_TRUE(TapComponent(Find<ProgressRestoreButton>()));
  // Begins with LANE- as a whole code does but ends too early, so the refusal must be Incomplete.
  CopyToClipboard("LANE-04R02-0G104");
  ASSERT_TRUE(TapNamed("PasteButton"));
  ProgressRestorePanel* restore = Find<ProgressRestorePanel>();
  EXPECT_EQ(restore->Checked().refusal, BackupCode::Refusal::Incomplete);
  engine::GameObject* confirm = game->GameScene().Find("RestoreButton");
  // The button may be missing or inactive, and one under an inactive parent counts as inactive
  // too.
  EXPECT_TRUE(confirm == nullptr || !confirm->ActiveInHierarchy()) << "no way to restore a refused code";
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>().Value(), 350);
}
