#pragma once
// The headless full game as the benchmarks play it, as `lanecode --headless
// --autoplay` runs it: the game GameApp builds (screens, end-of-level
// screens, the sandbox ad network, the store on disk), played by the
// built-in player, with long generated levels that keep 20 to 30 cars on the
// road.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "cars/car.hpp"
#include "engine/scene.hpp"
#include "level/level_spawner.hpp"
#include "platform/host.hpp"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;

// A saved game at the given level with the policy accepted, in the store's
// file format, so the run starts where the benchmark asks.
inline std::string SavedGame(int levelIndex) {
  return R"({"format": 1, "entries": {"DefaultGameState": {"type": "string", "value": "[{\"$type\": \"PolicyAcceptedSavable, Lanecode\", \"Value\": true}, {\"$type\": \"LevelIndexSavable, Lanecode\", \"Value\": )" +
         std::to_string(levelIndex) + R"(}]"}}})";
}

struct RoadGame {
  std::filesystem::path dataDir;
  std::unique_ptr<platform::Host> host;
  std::unique_ptr<app::GameApp> app;

  // Levels from levelIndex on, each asking requiredPasses passes, with the
  // traffic packed by difficulty (0..1).
  RoadGame(int levelIndex, int requiredPasses, float difficulty)
      : dataDir(std::filesystem::temp_directory_path() / ("lanecode-road-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "prefs.json") << SavedGame(levelIndex);
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 17;
    options.dataDir = dataDir.string();
    platform::HostOptions hostOptions;
    hostOptions.headless = true;
    host = platform::CreateHost(hostOptions);
    app = std::make_unique<app::GameApp>(options, *host);
    app->Init();
    // Long levels keep the road full; a higher difficulty packs the traffic
    // closer. Set before the first frame, when the first road is built.
    auto* spawner = app->GameScene().FindComponent<LevelSpawner>();
    spawner->requiredProgressCurve = KeyframeCurve({{0, static_cast<float>(requiredPasses)}});
    spawner->difficultyCurve = KeyframeCurve({{0, difficulty}});
  }
  ~RoadGame() {
    app->Shutdown();
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  bool Frame() { return app->Frame(kFrame); }
  size_t Cars() {
    std::vector<Car*> cars;
    app->GameScene().FindComponents(cars);
    return cars.size();
  }
};

}  // namespace bench
