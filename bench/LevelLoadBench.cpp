#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/ShippedContent.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "tools/CompactLevelMaker.h"

namespace {

// The compact levels beside the shipped content.
std::vector<std::string> CompactLevels(const engine::AssetStore& assets) {
  return tools::CompactLevelMaker().List(assets);
}

// The shipped level with the largest compact file, and that file's size.
std::pair<std::string, std::uintmax_t> LargestCompactLevel(const engine::AssetStore& assets) {
  std::pair<std::string, std::uintmax_t> largest{"", 0};
  for (const auto& level : CompactLevels(assets)) {
    const auto size = std::filesystem::file_size(assets.FileName(level));
    if (size > largest.second) largest = {level, size};
  }
  return largest;
}

// A shipped level as the game loads it: its compact file read and built into the level
// template, then read as a template asset (what the level container instantiates). Over
// every shipped level in turn; the counters give the mean time a level, and that of the
// slowest level. The settings are loaded once, outside the timing, as the game has them by then.
void BM_LevelFromCompact(benchmark::State& state) {
  bench_support::ShippedContent content;
  const auto levels = CompactLevels(content.assets);
  (void)content.assets.ReadJson(levels.front());
  std::vector<double> total(levels.size(), 0);
  for (auto _ : state) {
    for (size_t i = 0; i < levels.size(); ++i) {
      const auto started = std::chrono::steady_clock::now();
      auto templ = content.assets.ReadJson(levels[i]);
      benchmark::DoNotOptimize(templ);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - started;
      total[i] += took.count();
    }
  }
  const auto slowest = std::max_element(total.begin(), total.end());
  const double runs = static_cast<double>(state.iterations());
  double all = 0;
  for (double t : total) all += t;
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["mean_ms"] = all / runs / static_cast<double>(levels.size());
  state.counters["slowest_mean_ms"] = *slowest / runs;
  state.SetLabel("slowest " + levels[static_cast<size_t>(slowest - total.begin())]);
}
BENCHMARK(BM_LevelFromCompact)->Unit(benchmark::kMillisecond);

// The largest shipped level from its compact file to the template asset the game builds
// the board from, each time in a store that has not met it.
void BM_LargestLevelTemplateFromCompact(benchmark::State& state) {
  bench_support::ShippedContent content;
  const auto [largest, bytes] = LargestCompactLevel(content.assets);
  for (auto _ : state) {
    state.PauseTiming();
    engine::AssetStore fresh(content.assets.Root());
    game::SettingsFacade::SetAssetStore(&fresh);
    (void)game::SettingsFacade::Instance();
    state.ResumeTiming();
    benchmark::DoNotOptimize(fresh.Load<engine::Template>(largest));
    state.PauseTiming();
    game::SettingsFacade::SetAssetStore(&content.assets);
    state.ResumeTiming();
  }
  state.SetLabel(largest + ", " + std::to_string(bytes) + " bytes compact");
}
BENCHMARK(BM_LargestLevelTemplateFromCompact)->Unit(benchmark::kMillisecond);

// Building a level's board in a running world, as the game does behind the cover: the
// largest shipped level's template instantiated (its compact form already read), then
// destroyed outside the timing. Allocations are counted over the build alone.
void BM_BuildLargestLevel(benchmark::State& state) {
  bench_support::ShippedContent content;
  const auto [largest, bytes] = LargestCompactLevel(content.assets);
  const engine::Template& level = *content.assets.Load<engine::Template>(largest);
  engine::ManualClock clock;
  engine::WorldServices services;
  services.clock = &clock;
  services.assets = &content.assets;
  engine::World world(services);
  size_t allocations = 0;
  for (auto _ : state) {
    const size_t before = bench_support::AllocationCount();
    engine::Object* root = world.Instantiate(level);
    allocations += bench_support::AllocationCount() - before;
    state.PauseTiming();
    world.Destroy(root);
    clock.Advance(1.0f / 60);
    world.Step(1.0f / 60);
    state.ResumeTiming();
  }
  state.counters["allocs"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.SetLabel(largest);
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
