#include "app/startup_preparation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/game_app.hpp"
#include "content/game_content.hpp"
#include "devtools/clear_prefs_button.hpp"
#include "engine/scene.hpp"
#include "platform/host.hpp"
#include "render/interface_assets.hpp"

namespace {

// Developer mode on, so that the scene has the button that clears the data
// and reloads it.
constexpr const char* kStore = R"({
  "format": 1,
  "entries": {
    "DefaultGameState": {"type": "string", "value": "[{\"$type\": \"PolicyAcceptedSavable, Lanecode\", \"Value\": true}, {\"$type\": \"LevelIndexSavable, Lanecode\", \"Value\": 1}]"},
    "DefaultSettings": {"type": "string", "value": "[{\"$type\": \"DeveloperModeSavable, Lanecode\", \"Value\": true}]"},
    "Rated": {"type": "int", "value": 1}
  }
})";

class StartupPreparationTest : public ::testing::Test {
 protected:
  StartupPreparationTest() {
    std::random_device random;
    dir = std::filesystem::temp_directory_path() / ("lanecode-preparation-" + std::to_string(random()));
  }
  ~StartupPreparationTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A seeded built-in player's run of `frames` frames from kStore, with or
  // without the work started before the host; `reloadAt` > 0 clears the
  // data (a scene reload) at that frame. Returns the event log.
  std::string Run(const std::string& name, bool prepared, int frames, int reloadAt = 0) {
    const std::filesystem::path run = dir / name;
    std::filesystem::create_directories(run / "data");
    std::ofstream(run / "data" / "prefs.json") << kStore;
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 19;
    options.dataDir = (run / "data").string();
    options.eventLog = (run / "events.jsonl").string();
    platform::HostOptions hostOptions;
    hostOptions.headless = true;
    std::unique_ptr<platform::Host> host = platform::CreateHost(hostOptions);
    {
      app::GameApp game(options, *host);
      if (prepared) game.SetPreparation(app::StartupPreparation::Start(false));
      game.Init();
      for (int i = 0; i < frames; ++i) {
        if (i == reloadAt && reloadAt > 0) {
          ClearPrefsButton* clear = game.GameScene().FindComponent<ClearPrefsButton>(true);
          EXPECT_NE(clear, nullptr);
          if (clear) clear->Click();
        }
        EXPECT_TRUE(game.Frame(1.0 / 60)) << "frame " << i;
      }
      game.Shutdown();
    }
    std::ifstream in(run / "events.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir;
};

}  // namespace

// The content read on another thread before the game starts is the content
// the game would have read itself: the same seeded run event for event,
// also across a reload, which reads its content afresh.
TEST_F(StartupPreparationTest, APreparedStartPlaysLikeOneThatLoadsItself) {
  const std::string itself = Run("itself", false, 1500);
  ASSERT_NE(itself.find("LevelStarted"), std::string::npos) << "the run plays";
  EXPECT_EQ(Run("prepared", true, 1500), itself);
  const std::string reloaded = Run("itself-reload", false, 900, 300);
  ASSERT_NE(reloaded.find("\"event\":\"PrefsChanged\""), std::string::npos) << "the data was cleared";
  EXPECT_EQ(Run("prepared-reload", true, 900, 300), reloaded);
}

TEST_F(StartupPreparationTest, WhatWasMadeIsTakenOnce) {
  auto preparation = app::StartupPreparation::Start(false);
  std::string problems = "left over";
  std::unique_ptr<content::GameContent> content = preparation->TakeContent(problems);
  ASSERT_NE(content, nullptr);
  EXPECT_TRUE(content->Fatal().empty());
  EXPECT_FALSE(content->CarTemplates().empty());
  EXPECT_EQ(problems, "") << "the shipped bundle loads cleanly";
  EXPECT_FALSE(preparation->HoldsContent());
  EXPECT_EQ(preparation->TakeContent(problems), nullptr);
  EXPECT_EQ(preparation->TakeInterfaceAssets(), nullptr) << "not asked for without a window";
  EXPECT_EQ(preparation->TakeAudioDevice().backend, nullptr);
}
