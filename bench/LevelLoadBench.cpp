#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ShippedContent.h"
#include "engine/data/Template.h"
#include "tools/CompactLevelMaker.h"

namespace {

// The compact levels beside the shipped content.
std::vector<std::string> CompactLevels(const engine::AssetStore& assets) {
  return tools::CompactLevelMaker().List(assets);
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
  const auto levels = CompactLevels(content.assets);
  std::string largest;
  size_t bytes = 0;
  for (const auto& level : levels) {
    const auto size = std::filesystem::file_size(content.assets.FileName(level));
    if (size > bytes) bytes = size, largest = level;
  }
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

}  // namespace
