// Cost of the tween runner: nanoseconds per active tween per update with
// 1000 and 10000 endless float, Vec3 and transform tweens, and heap
// allocations per tween start once the pools are warm (tweens, sequences with
// children and callbacks, and path tweens, each built, played and finished).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "alloc_counter.hpp"
#include "engine/scene.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_runner.hpp"
#include "engine/tween/tweens.hpp"

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 60;

// Runs the timed loop: one frame-clock update of every tween per iteration,
// and reports nanoseconds per tween update against the budget.
void TimeUpdates(benchmark::State& state, TweenRunner& runner, uint32_t tweens) {
  runner.Update(Clock::Frame, kFrame);  // every tween has started
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) runner.Update(Clock::Frame, kFrame);
  std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - begin;
  double perTween = elapsed.count() / (static_cast<double>(state.iterations()) * tweens);
  state.counters["ns_per_tween"] = perTween;
  state.counters["tweens"] = tweens;
  state.SetLabel(perTween <= 15 ? "within budget (<= 15 ns per active tween)"
                                : "OVER BUDGET (<= 15 ns per active tween)");
}

void UpdateFloatTweens(benchmark::State& state) {
  const auto n = static_cast<uint32_t>(state.range(0));
  TweenRunner runner(n);
  std::vector<float> values(n);
  for (uint32_t i = 0; i < n; ++i) {
    float* v = &values[i];
    Tweens::To([v] { return *v; }, [v](float f) { *v = f; }, 1, 1 + static_cast<float>(i) * 1e-4f).SetLoops(-1);
  }
  TimeUpdates(state, runner, n);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(UpdateFloatTweens)->Arg(1000)->Arg(10000);

void UpdateVec3Tweens(benchmark::State& state) {
  const auto n = static_cast<uint32_t>(state.range(0));
  TweenRunner runner(n);
  std::vector<Vec3> values(n);
  for (uint32_t i = 0; i < n; ++i) {
    Vec3* v = &values[i];
    Tweens::To([v] { return *v; }, [v](Vec3 p) { *v = p; }, Vec3{1, 2, 3}, 1 + static_cast<float>(i) * 1e-4f)
        .SetEase(Ease::OutCubic)
        .SetLoops(-1);
  }
  TimeUpdates(state, runner, n);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(UpdateVec3Tweens)->Arg(1000)->Arg(10000);

// Scene objects moved by the transform shortcut: adds the destroyed-target
// check and the transform's own bookkeeping.
void UpdateTransformTweens(benchmark::State& state) {
  const auto n = static_cast<uint32_t>(state.range(0));
  Scene scene;
  TweenRunner runner(n);
  for (uint32_t i = 0; i < n; ++i)
    Tweens::LocalMove(scene.CreateObject("Car").GetTransform(), {0, 0, 100}, 1 + static_cast<float>(i) * 1e-4f)
        .SetLoops(-1);
  TimeUpdates(state, runner, n);
}
BENCHMARK(UpdateTransformTweens)->Arg(1000)->Arg(10000);

// One batch: what a busy frame of the game starts — speed tweens, a lane
// change sequence with children and callbacks, a particle path — played to
// the end.
struct Batch {
  static constexpr int kStarts = 64 + 16 * 5 + 8;  // records started per batch
  float speed = 0, x = 0, yaw = 0;
  Vec3 position{};
  int fired = 0;
  void Run(TweenRunner& runner) {
    for (int i = 0; i < 64; ++i)
      Tweens::To([this] { return speed; }, [this](float v) { speed = v; }, 10, 0.15f)
          .SetEase(Ease::OutQuint)
          .SetUpdate(Clock::Fixed)
          .OnComplete([this] { ++fired; });
    for (int i = 0; i < 16; ++i) {
      TweenSequence s = Tweens::Sequence().SetUpdate(Clock::Fixed);
      s.InsertCallback(0, [this] { ++fired; });
      s.Insert(0, Tweens::To([this] { return x; }, [this](float v) { x = v; }, 3, 0.35f).SetEase(Ease::OutCubic));
      s.Insert(0, Tweens::To([this] { return yaw; }, [this](float v) { yaw = v; }, 20, 0.175f));
      s.Insert(0.175f, Tweens::To([this] { return yaw; }, [this](float v) { yaw = v; }, 0, 0.175f));
      s.InsertCallback(0.175f, [this] { ++fired; });
      s.AppendCallback([this] { ++fired; });
    }
    for (int i = 0; i < 8; ++i)
      Tweens::Path([this] { return position; }, [this](Vec3 p) { position = p; },
                   {Vec3{0, 0, 0}, Vec3{1, 2, 0}, Vec3{3, 0, 0}}, 0.5f, 10);
    for (int i = 0; i < 30; ++i) runner.Update(Clock::Fixed, 0.02f);
    runner.Update(Clock::Frame, 0.5f);
  }
};

void StartAfterWarmUp(benchmark::State& state) {
  TweenRunner runner;
  Batch batch;
  for (int i = 0; i < 3; ++i) batch.Run(runner);
  long long before = bench::Allocations();
  for (auto _ : state) batch.Run(runner);
  long long allocs = bench::Allocations() - before;
  double starts = static_cast<double>(state.iterations()) * Batch::kStarts;
  state.counters["allocs_per_start"] = static_cast<double>(allocs) / starts;
  state.counters["live_after"] = static_cast<double>(runner.LiveCount());
  state.SetLabel(allocs == 0 ? "within budget (0 allocations per tween start after warm-up)"
                             : "OVER BUDGET (0 allocations per tween start after warm-up)");
  benchmark::DoNotOptimize(batch.fired);
}
BENCHMARK(StartAfterWarmUp);
}  // namespace

BENCHMARK_MAIN();
