// The game GameApp builds, on a data folder that cannot be written: the
// failure is told once (standard error and the notice), tried again at the
// next change and when the game pauses, told again when it works, and the
// exit status of the run says whether the last save failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/game_app.hpp"
#include "app/game_app_fixture.hpp"
#include "core/events/level_events.hpp"
#include "platform/host.hpp"
#include "save/game_state.hpp"
#include "save/persistence.hpp"
#include "save/game_state_savables.hpp"
#include "ui/screens/save_failed_notice.hpp"

namespace fs = std::filesystem;

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The data folder lies under a plain file, so neither it nor the store can be
// created until the test removes that file: a real disk refusing, then
// accepting, every write.
class SaveStatus : public GameAppTest {
 protected:
  SaveStatus() : GameAppTest("save-status", "", 4) {
    std::ofstream(dir / "blocked") << "a file where the folder should be";
    options.dataDir = (dir / "blocked" / "data").string();
  }
  std::string Saved() const { return Read("blocked/data/prefs.json"); }
};

}  // namespace

TEST_F(SaveStatus, AFailedSaveIsToldOnceRetriedAtPauseAndToldAgainWhenItWorks) {
  testing::internal::CaptureStderr();
  app::GameApp game(options, *host);
  game.Init();
  Frames(game, 30);
  save::WaitForSaves();  // the first writes are off the frame: their outcome comes with the next frame
  Frames(game, 1);
  SaveFailedNotice* notice = game.GameScene().FindComponent<SaveFailedNotice>(true);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsOnScreen()) << "the player sees that progress cannot be saved";
  for (int value : {5, 6, 7}) {
    GameState::Default().Get<CurrencySavable>().SetValue(value);
    Frames(game, 2);
  }
  EXPECT_EQ(notice->ShownCount(), 1) << "shown once, not at every failing change";
  Frames(game, 60 * 6);
  EXPECT_FALSE(notice->IsOnScreen()) << "a notice, not a wall: it goes after a few seconds";

  fs::remove(dir / "blocked");  // the disk takes writes again; nothing changes in the game
  PauseToggled(true).Invoke();
  save::WaitForSaves();  // the pause started the write; it runs off the frame
  EXPECT_NE(Saved().find("\\\"Value\\\": 7"), std::string::npos) << "the pause saved the progress";
  Frames(game, 2);
  PauseToggled(false).Invoke();
  game.Shutdown();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(said, "lanecode: progress cannot be saved: "), 1u) << said;
  EXPECT_NE(said.find("Not a directory"), std::string::npos) << "the cause is named: " << said;
  EXPECT_EQ(Count(said, "lanecode: saving works again"), 1u) << said;
  EXPECT_EQ(game.ExitCode(), 0) << "the last save worked";
}

TEST_F(SaveStatus, ARunWhoseLastSaveFailedEndsWithStatusOne) {
  testing::internal::CaptureStderr();
  app::GameApp game(options, *host);
  game.Init();
  Frames(game, 10);
  GameState::Default().Get<CurrencySavable>().SetValue(40);
  Frames(game, 10);
  game.Shutdown();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(said, "progress cannot be saved"), 1u) << said;
  EXPECT_EQ(game.ExitCode(), 1);
  EXPECT_TRUE(fs::is_regular_file(dir / "blocked")) << "nothing was written over";
}
