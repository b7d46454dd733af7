/*
 * Measures the time and heap allocations of two reads: a colour found by name and a saved value
 * from SQLite. Both benchmarks lend SettingsFacade a local asset store, finish their set-up, and
 * take the allocation count just before the timed loop. They set the facade's store back to null
 * at the end, because the local store dies with the function.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/data/SettingsFacade.h"
#include "game/services/PlayerPrefsManager.h"

namespace {

// Call it after the timed loop, when the iteration count is complete. The count covers the whole
// process: 3000 allocations over 1000 iterations give 3.
double PerIteration(size_t before, const benchmark::State& state) {
  return static_cast<double>(bench_support::AllocationCount() - before) /
         static_cast<double>(state.iterations());
}

// Resolving a colour by name, as bottle and tape set-up does: the last of the shipped list.
void BM_ColorDataByName(benchmark::State& state) {
  engine::Log::SetSink([](std::string_view) {});
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  game::SettingsFacade::SetAssetStore(&store);
  const auto& colors = game::SettingsFacade::Instance().ColorDataCollection();
  const std::string last = colors.ColorDatas().back()->Name();
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(&colors.DataByName(last));
  state.counters["allocs_per_lookup"] = benchmark::Counter(PerIteration(before, state));
  state.counters["colours"] = static_cast<double>(colors.ColorDatas().size());
  game::SettingsFacade::SetAssetStore(nullptr);
}
BENCHMARK(BM_ColorDataByName);

// Saved values are read from the SQLite store on every access, with no cache.
void BM_SavedValueRead(benchmark::State& state) {
  engine::Log::SetSink([](std::string_view) {});
  // The process id keeps benchmarks running at the same time apart, and the removal below clears
  // what an earlier process with the same id left behind.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("bottlelift-bench-prefs-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  game::SettingsFacade::SetAssetStore(&store);
  {
    // The inner scope destroys the world first and then the preferences it points to, so the store
    // is gone before its directory is deleted.
    engine::SqlitePreferenceStore prefs(engine::SqlitePreferenceStore::DefaultPath(dir));
    engine::WorldServices s;
    s.assets = &store;
    s.prefs = &prefs;
    engine::World world(s);
    auto* p = world.CreateObject("Prefs")->AddComponent<game::PlayerPrefsManager>();
    p->SetCoins(120);
    (void)game::SettingsFacade::Instance();  // the one lazy load stays out of the timing
    // Argument 0 reads the coins saved above; argument 1 reads a booster count that was not
    // written here, which takes the default path.
    const bool absentBooster = state.range(0) == 1;
    size_t before = bench_support::AllocationCount();
    for (auto _ : state) {
      benchmark::DoNotOptimize(absentBooster ? p->Booster1Uses() : p->Coins());
    }
    state.counters["allocs_per_read"] = benchmark::Counter(PerIteration(before, state));
    state.SetLabel(absentBooster ? "absent booster key (default via settings)" : "coins");
  }
  game::SettingsFacade::SetAssetStore(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SavedValueRead)->Arg(0)->Arg(1);

}  // namespace
