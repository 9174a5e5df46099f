// The cost of one change of a savable in a typical game: both documents
// serialized and stored, then flushed (fsync and renames with the file store,
// nothing with the in-memory store).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/events/service_events.hpp"
#include "platform/store/file_store.hpp"
#include "save/collection_savable.hpp"
#include "save/game_settings.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/prefs.hpp"
#include "save/savable_set_serializer.hpp"
#include "save/settings_savables.hpp"

namespace {

// Settings and progress after some weeks of play: every savable of the
// catalogue, twenty cars unlocked.
void PlayAWhile() {
  PrefsChanged().Invoke();  // both sets reload from the store just set
  GameSettings::Default().Get<AudioSettingSavable>().SetValue(true);
  GameSettings::Default().Get<MusicSettingSavable>().SetValue(false);
  GameSettings::Default().Get<VibrationsSettingSavable>().SetValue(true);
  GameSettings::Default().Get<DeveloperModeSavable>().SetValue(false);
  GameSettings::Default().Get<FakeAdsSavable>().SetValue(false);
  GameState::Default().Get<LevelIndexSavable>().SetValue(37);
  GameState::Default().Get<CurrencySavable>().SetValue(1250);
  GameState::Default().Get<RewardProgressSavable>().SetValue(60);
  GameState::Default().Get<PolicyAcceptedSavable>().SetValue(true);
  for (int i = 0; i < 20; ++i) GameState::Default().Get<CollectionSavable>().Unlock("Car" + std::to_string(i));
  GameState::Default().Get<LastUnlockedCollectibleSavable>().SetValue("Car19");
}

void ChangeCurrency(benchmark::State& state) {
  PlayAWhile();
  CurrencySavable& currency = GameState::Default().Get<CurrencySavable>();
  int32_t value = 0;
  for (auto _ : state) currency.SetValue(++value);
  state.counters["document bytes"] = static_cast<double>(Prefs::GetString(GameState::kKey).size());
}

void BM_SavableChange_MemoryStore(benchmark::State& state) {
  engine::MemoryStore store;
  Prefs::SetBackend(&store);
  ChangeCurrency(state);
}
BENCHMARK(BM_SavableChange_MemoryStore)->Unit(benchmark::kMicrosecond);

void BM_SavableChange_FileStoreWithFlush(benchmark::State& state) {
  char pattern[] = "/tmp/lanecode-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    platform::FileStore store(pattern);
    Prefs::SetBackend(&store);
    ChangeCurrency(state);
    static engine::MemoryStore parked;
    Prefs::SetBackend(&parked);
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SavableChange_FileStoreWithFlush)->Unit(benchmark::kMicrosecond);

// Reading and writing back a saved collection of n ids (a damaged or edited
// document may list far more cars than the game has): linear in n, so the
// time per id stays flat from 1,000 to 100,000.
void BM_CollectionDocument_ReadAndWrite(benchmark::State& state) {
  using SaveSystem::Internal::SavableSetSerializer;
  const int n = static_cast<int>(state.range(0));
  std::string doc = R"([{"$type": "CollectionSavable, Lanecode", "Dictionary": {)";
  for (int i = 0; i < n; ++i) doc += (i ? ", \"Car" : "\"Car") + std::to_string(i) + "\": true";
  doc += "}}]";
  for (auto _ : state) {
    SavableSetSerializer::ReadResult read = SavableSetSerializer::Read(doc);
    benchmark::DoNotOptimize(SavableSetSerializer::Write(read.savables));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CollectionDocument_ReadAndWrite)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
