#pragma once
// For tests that run the game GameApp builds: a scratch folder of their own,
// removed afterwards, headless options and a headless host, and frames of
// the fixed headless length.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/game_app.hpp"
#include "platform/host.hpp"

class HeadlessGame : public ::testing::Test {
 protected:
  explicit HeadlessGame(const std::string& name) {
    std::random_device seed;
    dir = std::filesystem::temp_directory_path() / ("lanecode-" + name + "-" + std::to_string(seed()));
    std::filesystem::create_directories(dir);
    options.headless = true;
    platform::HostOptions hostOptions;
    hostOptions.headless = true;
    host = platform::CreateHost(hostOptions);
  }
  ~HeadlessGame() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Frames(app::GameApp& game, int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(game.Frame(1.0 / 60));
  }

  std::filesystem::path dir;
  app::Options options;
  std::unique_ptr<platform::Host> host;
};
