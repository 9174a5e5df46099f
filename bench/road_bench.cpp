// The headless full game on one core, as `lanecode --headless --autoplay`
// runs it: the game GameApp builds (screens, end-of-level screens, the
// sandbox ad network, the store on disk), played by the built-in player,
// with long generated levels that keep 20 to 30 cars on the road. Reports
// the real-time factor (game seconds per real second), the cars on the road
// and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.hpp"
#include "core/events/all.hpp"
#include "road_game.hpp"

namespace {

using bench::kFrame;
using Game = bench::RoadGame;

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
  const long long allocationsBefore = bench::Allocations();
  for (auto _ : state) {
    const int64_t changesBefore = changes.count;
    const long long frameAllocations = bench::Allocations();
    if (!game.Frame()) {
      state.SkipWithError("the game stopped");
      break;
    }
    if (changes.count == changesBefore) {
      ++quietFrames;
      quietAllocations += bench::Allocations() - frameAllocations;
    }
    ++frames;
    if ((frames & 63) == 0) {
      state.PauseTiming();
      cars += static_cast<double>(game.Cars()) * 64;
      state.ResumeTiming();
    }
  }
  const long long allocations = bench::Allocations() - allocationsBefore;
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
