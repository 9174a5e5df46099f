// Developer mode's "Save replay" in the game GameApp builds: the replay of
// the run so far lands in the data folder and plays back to the same events.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/game_app.hpp"
#include "app/game_app_fixture.hpp"
#include "devtools/save_replay_button.hpp"
#include "engine/time.hpp"

namespace {

constexpr const char* kDeveloperGame = R"({
  "format": 1,
  "entries": {
    "DefaultGameState": {"type": "string", "value": "[{\"$type\": \"PolicyAcceptedSavable, Lanecode\", \"Value\": true}, {\"$type\": \"LevelIndexSavable, Lanecode\", \"Value\": 2}]"},
    "DefaultSettings": {"type": "string", "value": "[{\"$type\": \"DeveloperModeSavable, Lanecode\", \"Value\": true}]"}
  }
})";

class SaveReplay : public GameAppTest {
 protected:
  SaveReplay() : GameAppTest("save-replay", kDeveloperGame, 21) { options.autoplay = true; }
};

// The lines of a log up to and with the given frame, but for one event.
std::string LinesUpTo(const std::string& log, int64_t lastFrame, const std::string& leftOut) {
  std::istringstream in(log);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    const int64_t frame = std::stoll(line.substr(line.find(':') + 1));
    if (frame > lastFrame) break;
    if (line.find("\"event\":\"" + leftOut + "\"") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

}  // namespace

TEST_F(SaveReplay, TheDeveloperSavesTheRunSoFarAndItReplaysToTheSameEvents) {
  app::GameApp game(options, *host);
  game.Init();
  Seconds(game, 25);  // into the level, with swipes
  SaveReplayButton* button = game.GameScene().FindComponent<SaveReplayButton>(true);
  ASSERT_NE(button, nullptr) << "developer mode offers it";
  button->Click();
  Frames(game, 1);  // saved at the end of this frame
  const int64_t savedAt = engine::Time::FrameCount();
  Seconds(game, 5);
  game.Shutdown();

  std::filesystem::path saved;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
    if (entry.path().filename().string().rfind("lanecode-replay-", 0) == 0) saved = entry.path();
  ASSERT_FALSE(saved.empty()) << "no replay in the data folder";
  EXPECT_EQ(saved.extension(), ".replay");

  app::Options replay;
  replay.headless = true;
  replay.replay = saved.string();
  replay.eventLog = (dir / "replayed.jsonl").string();
  app::GameApp again(replay, *host);
  again.Init();
  int frames = 0;
  while (again.Frame(0.5)) ++frames;  // the host's frame time does not matter
  again.Shutdown();
  EXPECT_EQ(again.ExitCode(), 0);
  EXPECT_EQ(frames, savedAt);

  const std::string live = LinesUpTo(EventLog(), savedAt, "ReplaySaveRequested");
  ASSERT_NE(live.find("SwipeEndDetected"), std::string::npos) << "the saved part has swipes";
  EXPECT_EQ(Read("replayed.jsonl"), live);
}
