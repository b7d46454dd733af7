/*
 * Counts the heap allocations that a haptic or sound request costs once its manager is running.
 * Each benchmark builds a world over the shipped assets, places the manager's template in it and
 * then reaches the manager through its static Instance. The allocation count is read after this
 * setup, so only the timed loop adds to the reported figure.
 */
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Template.h"
#include "game/data/SettingsFacade.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"
#include "game/services/PlayerPrefsManager.h"

namespace {

double PerIteration(size_t before, const benchmark::State& state) {
  // The casts keep fractions: 250 allocations over 1000 iterations give 0.25, where integer
  // division would give 0.
  return static_cast<double>(bench_support::AllocationCount() - before) /
         static_cast<double>(state.iterations());
}

// Returns null when the template does not load.
engine::Object* PlaceShipped(engine::World& world, const char* path) {
  auto templ = world.Assets().Load<engine::Template>(path);
  return templ ? world.Instantiate(*templ) : nullptr;
}

// Impulses asked for every frame (taps, ties, coins): most fall inside the interval.
void BM_HapticRequest(benchmark::State& state) {
  engine::Log::SetSink([](std::string_view) {});
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  game::SettingsFacade::SetAssetStore(&store);
  {
    // The inner scope destroys the world while the settings facade still points at a live store;
    // the pointer is cleared only afterwards, before the store itself goes.
    engine::WorldServices s;
    s.assets = &store;
    engine::World world(s);
    world.CreateObject("Prefs")->AddComponent<game::PlayerPrefsManager>();
    PlaceShipped(world, "Templates/Core/Haptic Manager");
    auto* haptics = game::HapticManager::Instance();
    (void)game::SettingsFacade::Instance();
    size_t before = bench_support::AllocationCount();
    for (auto _ : state) haptics->Play(engine::HapticTypes::LightImpact);
    state.counters["allocs_per_request"] = benchmark::Counter(PerIteration(before, state));
  }
  game::SettingsFacade::SetAssetStore(nullptr);
}
BENCHMARK(BM_HapticRequest);

// Many tapes tied in one frame: the first copies get a source, the rest are refused by
// the clip's limit. Arg 1 measures only refused requests.
void BM_SoundBurst(benchmark::State& state) {
  engine::Log::SetSink([](std::string_view) {});
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  engine::WorldServices s;
  s.assets = &store;
  engine::World world(s);
  PlaceShipped(world, "Templates/Core/Audio Manager");
  auto* audio = game::AudioManager::Instance();
  auto profile = store.Load<game::SoundProfile>("Sounds/Profiles/Tape Tied");
  engine::Object* bottle = world.CreateObject("Bottle");
  const auto& clip = profile->AudioClips()[0];
  const bool refusedOnly = state.range(0) == 1;
  if (refusedOnly) {
    // Uses up the clip's admissions before counting starts, so the loop below meets only refusals.
    while (audio->CanPlay(clip)) {
    }
  }
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    if (refusedOnly) {
      audio->Play(bottle, clip, profile->AudioMixerGroup());
    } else {
      audio->Play(bottle, profile.get());
    }
  }
  state.counters["allocs_per_request"] = benchmark::Counter(PerIteration(before, state));
  state.SetLabel(refusedOnly ? "refused by the limit" : "a few admitted, then refused");
}
BENCHMARK(BM_SoundBurst)->Arg(0)->Arg(1);

}  // namespace
