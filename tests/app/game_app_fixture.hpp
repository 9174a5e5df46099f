#pragma once
// A headless GameApp over a data folder of its own that starts from a given
// store file, with an event log, driven frame by frame on the headless
// frame time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/game_app.hpp"
#include "platform/host.hpp"

class GameAppTest : public ::testing::Test {
 protected:
  // storeFile: the text of prefs.json, in the format the README documents.
  GameAppTest(const char* name, const char* storeFile, int64_t seed) {
    std::random_device random;
    dir = std::filesystem::temp_directory_path() / ("lanecode-" + std::string(name) + "-" + std::to_string(random()));
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << storeFile;
    options.headless = true;
    options.seed = seed;
    options.dataDir = (dir / "data").string();
    options.eventLog = (dir / "events.jsonl").string();
    platform::HostOptions hostOptions;
    hostOptions.headless = true;
    host = platform::CreateHost(hostOptions);
  }
  ~GameAppTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Frames(app::GameApp& game, int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(game.Frame(1.0 / 60));
  }
  void Seconds(app::GameApp& game, double seconds) { Frames(game, static_cast<int>(seconds * 60 + 0.5)); }
  // A file of the run (events.jsonl, data/prefs.json) as it stands.
  std::string Read(const std::string& relativePath) const {
    std::ifstream in(dir / relativePath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string EventLog() const { return Read("events.jsonl"); }

  std::filesystem::path dir;
  app::Options options;
  std::unique_ptr<platform::Host> host;
};
