// The headless full game on one core, as `lanecode --headless --autoplay`
// runs it: the game GameApp builds (screens, end-of-level screens, the
// sandbox ad network, the store on disk), played by the built-in player,
// with long generated levels that keep 20 to 30 cars on the road. Reports
// the real-time factor (game seconds per real second), the cars on the road
// and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "app/game_app.hpp"
#include "cars/car.hpp"
#include "core/events/all.hpp"
#include "engine/scene.hpp"
#include "level/level_spawner.hpp"
#include "platform/host.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

// A saved game at the given level with the policy accepted, in the store's
// file format, so the run starts where the benchmark asks.
std::string SavedGame(int levelIndex) {
  return R"({"format": 1, "entries": {"DefaultGameState": {"type": "string", "value": "[{\"$type\": \"PolicyAcceptedSavable, Lanecode\", \"Value\": true}, {\"$type\": \"LevelIndexSavable, Lanecode\", \"Value\": )" +
         std::to_string(levelIndex) + R"(}]"}}})";
}

struct Game {
  fs::path dataDir;
  std::unique_ptr<platform::Host> host;
  std::unique_ptr<app::GameApp> app;

  Game(int levelIndex, int requiredPasses, float difficulty)
      : dataDir(fs::temp_directory_path() / ("lanecode-road-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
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
  ~Game() {
    app->Shutdown();
    app.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  bool Frame() { return app->Frame(kFrame); }
  size_t Cars() {
    std::vector<Car*> cars;
    app->GameScene().FindComponents(cars);
    return cars.size();
  }
};

// Frames in which the road changed (a car came or went, a level began or
// ended) build and free objects; every other frame must allocate nothing.
struct RoadChanges {
  int64_t count = 0;
  Ondrel::Subscription spawned = CarSpawned::Subscribe([this](const CarSpawned&) { ++count; });
  Ondrel::Subscription despawned = CarDespawned::Subscribe([this](const CarDespawned&) { ++count; });
  Ondrel::Subscription spawnedLevel = LevelSpawned::Subscribe([this](const LevelSpawned&) { ++count; });
  Ondrel::Subscription started = LevelStarted::Subscribe([this](const LevelStarted&) { ++count; });
  Ondrel::Subscription finished = LevelFinished::Subscribe([this](const LevelFinished&) { ++count; });
};

void BM_FullGameLevel(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            static_cast<float>(state.range(2)) / 100.0f);
  for (int i = 0; i < 60 * 30; ++i) game.Frame();  // through the home screen, filling the road
  RoadChanges changes;
  double cars = 0;
  int64_t frames = 0, quietFrames = 0;
  long long quietAllocations = 0;
  const long long allocationsBefore = bench::g_allocations.load();
  for (auto _ : state) {
    const int64_t changesBefore = changes.count;
    const long long frameAllocations = bench::g_allocations.load();
    if (!game.Frame()) {
      state.SkipWithError("the game stopped");
      break;
    }
    if (changes.count == changesBefore) {
      ++quietFrames;
      quietAllocations += bench::g_allocations.load() - frameAllocations;
    }
    ++frames;
    if ((frames & 63) == 0) {
      state.PauseTiming();
      cars += static_cast<double>(game.Cars()) * 64;
      state.ResumeTiming();
    }
  }
  const long long allocations = bench::g_allocations.load() - allocationsBefore;
  state.counters["realTimeFactor"] = benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
  state.counters["cars"] = frames >= 64 ? cars / static_cast<double>(frames - frames % 64) : 0;
  state.counters["allocsPerFrame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["quietFrames"] = frames ? static_cast<double>(quietFrames) / static_cast<double>(frames) : 0;
  state.counters["allocsPerQuietFrame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0;
}
// Levels played one after another from a level index, as the game plays
// them: {level index, passes per level, difficulty in percent}.
BENCHMARK(BM_FullGameLevel)
    ->Args({30, 40, 50})
    ->Args({60, 60, 100})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
