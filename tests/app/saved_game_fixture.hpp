#pragma once
// A test of the game GameApp builds, over a saved game of its own: a fresh
// data folder holding the store text, headless options with a seed, a
// headless host, and everything removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/game_app.hpp"
#include "platform/headless/headless_host.hpp"

class SavedGameTest : public ::testing::Test {
 protected:
  // The store text (the README's format), the seed, and a folder prefix.
  SavedGameTest(const char* store, int seed, const char* prefix) {
    std::random_device random;
    dir = std::filesystem::temp_directory_path() / (std::string(prefix) + std::to_string(random()));
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << store;
    options.headless = true;
    options.seed = seed;
    options.dataDir = (dir / "data").string();
    platform::HostOptions hostOptions;
    hostOptions.headless = true;
    hostOptions.width = 1080;
    hostOptions.height = 1920;
    host = std::make_unique<platform::HeadlessHost>(hostOptions);
  }
  ~SavedGameTest() override {
    if (game) game->Shutdown();
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Builds and starts the game with the options as they stand.
  void Start() {
    game = std::make_unique<app::GameApp>(options, *host);
    game->Init();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(game->Frame(1.0 / 60));
  }

  std::filesystem::path dir;
  app::Options options;
  std::unique_ptr<platform::HeadlessHost> host;
  std::unique_ptr<app::GameApp> game;
};
