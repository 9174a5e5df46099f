#pragma once
// The game that GameApp builds, headless, in process, on a data folder saved
// at a given level with the policy accepted, driven frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "app/game_app.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "platform/asset_root.hpp"
#include "platform/host.hpp"

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    std::random_device seed;
    dir = std::filesystem::temp_directory_path() / ("lanecode-balance-" + std::to_string(seed()));
    std::filesystem::create_directories(dir / "data");
  }
  ~GameFixture() override {
    if (game) game->Shutdown();
    if (ownBundle) unsetenv("LANECODE_ASSETS");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Plays on a copy of the staged bundle with one file replaced, so that a
  // test states the content it relies on.
  void UseBundleWith(const std::string& file, const std::string& text) {
    const std::filesystem::path bundle = dir / "assets";
    std::filesystem::copy(platform::AssetRoot(), bundle, std::filesystem::copy_options::recursive);
    std::ofstream(bundle / file) << text;
    setenv("LANECODE_ASSETS", bundle.c_str(), 1);
    ownBundle = true;
  }

  // A store at this level (the store format the README documents).
  void SaveAt(int levelIndex, bool developerMode = false) {
    const nlohmann::json state = nlohmann::json::array(
        {{{"$type", "LevelIndexSavable, Lanecode"}, {"Value", levelIndex}},
         {{"$type", "PolicyAcceptedSavable, Lanecode"}, {"Value", true}}});
    nlohmann::json entries = {{"DefaultGameState", {{"type", "string"}, {"value", state.dump()}}},
                              {"Rated", {{"type", "int"}, {"value", 1}}}};
    if (developerMode) {
      const nlohmann::json settings =
          nlohmann::json::array({{{"$type", "DeveloperModeSavable, Lanecode"}, {"Value", true}}});
      entries["DefaultSettings"] = {{"type", "string"}, {"value", settings.dump()}};
    }
    std::ofstream(dir / "data" / "prefs.json") << nlohmann::json{{"format", 1}, {"entries", entries}}.dump();
  }

  void Start(app::Options options = {}) {
    options.headless = true;
    if (!options.seed) options.seed = 7;
    options.dataDir = (dir / "data").string();
    platform::HostOptions hostOptions;
    hostOptions.headless = true;
    host = platform::CreateHost(hostOptions);
    game = std::make_unique<app::GameApp>(options, *host);
    game->Init();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(game->Frame(1.0 / 60));
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  engine::Scene& Scene() { return game->GameScene(); }
  engine::Button* ButtonNamed(const std::string& name) {
    std::vector<engine::Button*> buttons;
    Scene().FindComponents(buttons, true);
    for (engine::Button* b : buttons)
      if (b->gameObject().Name() == name) return b;
    return nullptr;
  }

  std::filesystem::path dir;
  bool ownBundle = false;
  std::unique_ptr<platform::Host> host;
  std::unique_ptr<app::GameApp> game;
};
