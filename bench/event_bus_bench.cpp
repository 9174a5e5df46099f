// Publication and delivery cost of the event bus: one Invoke from outside
// any delivery, which delivers the record and then publishes its
// EventProcessed wrapper (built and delivered only when something watches
// wrappers, as in PublishScoreWatched). Reports ns per event and heap
// allocations per event after warm-up.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "core/events/all.hpp"

namespace {
struct Sink {
  int64_t sum = 0;
  void OnScore(const ScoreAdded& e) { sum += e.Score; }
};

void PublishScoreTo(benchmark::State& state, bool watched) {
  const int listeners = static_cast<int>(state.range(0));
  std::vector<Sink> sinks(static_cast<size_t>(listeners));
  Ondrel::SubscriptionSet subs;
  for (Sink& s : sinks) subs.Add(ScoreAdded::Subscribe<&Sink::OnScore>(&s));
  int64_t wrappers = 0;
  if (watched) subs.Add(Ondrel::EventProcessed::Subscribe([&](const Ondrel::EventProcessed&) { ++wrappers; }));
  for (int i = 0; i < 1000; ++i) ScoreAdded(i, i, {}).Invoke();  // warm the pools
  long long before = bench::Allocations();
  int64_t n = 0;
  for (auto _ : state) {
    ScoreAdded(static_cast<int32_t>(n), static_cast<int32_t>(n), {1, 2, 3}).Invoke();
    ++n;
  }
  long long allocs = bench::Allocations() - before;
  benchmark::DoNotOptimize(sinks.data());
  benchmark::DoNotOptimize(wrappers);
  state.counters["allocs_per_event"] = static_cast<double>(allocs) / static_cast<double>(std::max<int64_t>(n, 1));
  state.counters["listeners"] = listeners;
  if (!watched) state.SetLabel("budget: <= 30 ns per event, 0 allocations");
}
void PublishScore(benchmark::State& state) { PublishScoreTo(state, false); }
BENCHMARK(PublishScore)->Arg(1)->Arg(4);

// With a wrapper listener as well: EventProcessed is built and delivered.
void PublishScoreWatched(benchmark::State& state) { PublishScoreTo(state, true); }
BENCHMARK(PublishScoreWatched)->Arg(4);

// A cascade: a listener that publishes a second event during delivery.
void PublishCascade(benchmark::State& state) {
  auto relay = CarPassed::Subscribe([](const CarPassed& e) { LevelProgressAdded(1, e.IsScored ? 1 : 0, 10).Invoke(); });
  Sink sink;
  for (int i = 0; i < 1000; ++i) CarPassed({}, true).Invoke();
  long long before = bench::Allocations();
  int64_t n = 0;
  for (auto _ : state) {
    CarPassed({}, true).Invoke();
    ++n;
  }
  state.counters["allocs_per_event"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<int64_t>(n, 1));
}
BENCHMARK(PublishCascade);
}  // namespace

BENCHMARK_MAIN();
