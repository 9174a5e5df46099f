// The audio system's costs: synthesizing the game's sound design (the
// clips and the music of assets/audio, which the game bakes over its first
// frames), and the mixer's frame-end update with many sources (time, one-shot turnover and
// device calls), which must not allocate in steady play.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/audio/sound_assets.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "platform/asset_root.hpp"

namespace {
using namespace engine;

void BM_SynthesizeSoundDesign(benchmark::State& state) {
  Resources::SetRoot(platform::AssetRoot());
  const auto patches = Resources::LoadAll<SoundPatchAsset>("audio");
  const auto scores = Resources::LoadAll<MusicScoreAsset>("audio");
  if (patches.empty() || scores.empty()) state.SkipWithError("no sound design in the asset bundle");
  for (auto _ : state) {
    for (const SoundPatchAsset* p : patches) benchmark::DoNotOptimize(sound::Render(p->Patch()));
    for (const MusicScoreAsset* m : scores) benchmark::DoNotOptimize(sound::Render(m->Score()));
  }
}
BENCHMARK(BM_SynthesizeSoundDesign)->Unit(benchmark::kMillisecond);

// A plain tone of `seconds`, rendered from a one-layer patch.
AudioClipPtr Tone(double seconds, bool loop) {
  sound::Patch patch;
  patch.name = "Tone";
  patch.length = seconds;
  patch.loop = loop;
  patch.layers.emplace_back();
  return MakeClip(sound::Render(patch));
}

// Every source loops a clip; every fourth frame a quarter of them lay a
// one-shot on top, as sound players do on game events.
void BM_MixerFrame(benchmark::State& state) {
  const int sources = static_cast<int>(state.range(0));
  AudioService service(std::make_unique<NullAudioBackend>(255));
  Scene scene;
  AudioClipPtr loopClip = Tone(1, true);
  AudioClipPtr shot = Tone(0.05, false);
  std::vector<AudioSource*> all;
  for (int i = 0; i < sources; ++i) {
    AudioSource& s = scene.CreateObject("Speaker").AddComponent<AudioSource>();
    s.clip = loopClip;
    s.loop = true;
    s.Play();
    all.push_back(&s);
  }
  long frame = 0;
  auto step = [&] {
    if (frame % 4 == 0)
      for (int i = static_cast<int>(frame / 4 % 4); i < sources; i += 4)
        all[static_cast<size_t>(i)]->PlayOneShot(shot, 0.5f);
    all[static_cast<size_t>(frame % sources)]->volume = (frame % 2) ? 0.5f : 1.0f;
    service.Advance(1.0 / 60);
    ++frame;
  };
  for (int i = 0; i < 240; ++i) step();  // warm-up: one-shot lists reach their size
  long long before = bench::Allocations();
  for (auto _ : state) step();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  scene.Clear();
}
BENCHMARK(BM_MixerFrame)->Arg(16)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
