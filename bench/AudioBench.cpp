/*
 * Measures the audio path at three depths: the mixer alone filling buffers, a whole world frame
 * with playing sources, and a clip loaded through the asset store. The first two finish their
 * set-up before the timed loop, so they show the steady state, while the third repeats its set-up
 * inside the loop on purpose.
 */
#include <array>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/data/AssetStore.h"
#include "tests/support/TestWorld.h"

namespace {

// Mixing one device buffer (512 stereo frames) with `voices` looping voices.
void BM_MixBuffer(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  engine::SoftwareMixer mixer;
  std::vector<float> clip(44100, 0.1f);
  std::vector<engine::AudioCommand> starts;
  for (int i = 0; i < voices; ++i) {
    engine::AudioCommand c;
    c.kind = engine::AudioCommand::Kind::Start;
    c.index = i;
    c.generation = 1;
    // The command holds a raw pointer into clip, which stays alive and unresized while Render
    // runs; all voices read the same samples.
    c.samples = clip.data();
    c.count = static_cast<int64_t>(clip.size());
    c.loop = true;
    c.gain = 0.5f;
    // Voices are dealt round buses 0 to 3: 16 voices put four on each, and a single voice uses bus
    // 0 alone.
    c.bus = i % 4;
    starts.push_back(c);
  }
  mixer.Commands().Push(starts);
  std::array<float, 512 * 2> out{};
  for (auto _ : state) {
    // Render takes a count of stereo frames, not floats: 512 frames fill the 1,024 floats of out.
    mixer.Render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = voices;
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// A steady headless frame with 32 sounding sources whose volumes change every frame: the
// main-thread cost of the audio system, and its allocations (none expected).
void BM_AudioFrame32Sources(benchmark::State& state) {
  testing_support::TestWorld w;
  engine::World& world = *w;
  auto clip = engine::AudioClip::FromSamples("Tone", std::vector<float>(44100, 0.1f));
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < 32; ++i) {
    auto* src = world.CreateObject("Speaker")->AddComponent<engine::AudioSource>();
    src->SetClip(clip);
    src->SetLoop(true);
    src->Play();
    sources.push_back(src);
  }
  w.StepFrames(3);
  float v = 0;
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    // The volume climbs by 0.01 a frame until it passes 0.9, then drops to 0.1, so no frame
    // repeats the value of the one before.
    v = v > 0.9f ? 0.1f : v + 0.01f;
    for (auto* src : sources) src->SetVolume(v);
    w.Step();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AudioFrame32Sources)->Unit(benchmark::kMicrosecond);

// Synthesizing the longest shipped clip, a 4.8 s music loop, from its recipe.
void BM_SynthesizeMusicLoop(benchmark::State& state) {
  for (auto _ : state) {
    // A new store on each pass means no clip held by an earlier pass's store can be handed back;
    // building the store is timed too.
    engine::AssetStore assets(engine::AssetStore::DefaultRoot());
    auto clip = assets.Load<engine::AudioClip>("Audio/MusicLoopB");
    benchmark::DoNotOptimize(clip->Samples().data());
  }
}
BENCHMARK(BM_SynthesizeMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
