// Cost of a routine's life: starting one (its frame made, run to its first
// wait), resuming it once and finishing it (its frame given back), with
// heap allocations per routine once the frame lists are warm. Two shapes:
// one that ends inside its start, and one that waits once, the common case
// of a delayed hand-over or a toast's hide.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"

namespace {
using namespace engine;

class Owner : public Behaviour<Owner> {
 public:
  int ran = 0;
  Routine AtOnce(int add) {
    ran += add;
    co_return;
  }
  Routine WaitOnce(int add) {
    co_await WaitSeconds(0);
    ran += add;
  }
};

void StartAndFinishRoutines(benchmark::State& state, bool waits) {
  Scene scene;
  Owner& owner = scene.CreateObject("Owner").AddComponent<Owner>();
  const int batch = static_cast<int>(state.range(0));
  auto round = [&] {
    for (int i = 0; i < batch; ++i) owner.StartRoutine(waits ? owner.WaitOnce(i) : owner.AtOnce(i));
    scene.Routines().Resume();
  };
  round();  // the lists hold a batch of frames
  const long long before = bench::Allocations();
  for (auto _ : state) round();
  const double routines = static_cast<double>(state.iterations()) * batch;
  state.counters["allocations_per_routine"] = static_cast<double>(bench::Allocations() - before) / routines;
  state.counters["time_per_routine"] =
      benchmark::Counter(routines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(owner.ran);
}
void StartAndFinishAtOnce(benchmark::State& state) { StartAndFinishRoutines(state, false); }
void StartWaitOnceAndFinish(benchmark::State& state) { StartAndFinishRoutines(state, true); }
BENCHMARK(StartAndFinishAtOnce)->Arg(1)->Arg(32);
BENCHMARK(StartWaitOnceAndFinish)->Arg(1)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
