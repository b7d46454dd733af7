#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench/ShippedContent.h"
#include "tools/SolveRun.h"

namespace {

std::vector<tools::LevelModel> ShippedModels(engine::AssetStore& assets) {
  const auto levels = std::filesystem::path(BOTTLELIFT_SOURCE_CONTENT).parent_path() / "levels";
  std::vector<tools::LevelModel> models;
  // A lesson is solved on the board it is laid over, whose compact source has the board's name.
  for (const auto& path : tools::SolveRun::ShippedOrder(assets)) {
    const std::string board = tools::SolveRun::BoardOf(assets, path);
    models.push_back(tools::SolveRun::LoadModel(
        levels / (std::filesystem::path(board).filename().string() + ".json"), assets));
  }
  return models;
}

void Solve(benchmark::State& state, const std::vector<tools::LevelModel>& models) {
  long long states = 0;
  for (auto _ : state) {
    for (const auto& model : models) {
      tools::LevelSolver solver(model);
      const auto result = solver.Solve();
      states += result.states;
      benchmark::DoNotOptimize(result.verdict);
    }
  }
  state.counters["states/s"] =
      benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
  state.counters["levels"] = static_cast<double>(models.size());
}

// The whole shipped set with every figure, as --solve-all does it (goal: under 10 s).
void BM_SolveShippedSet(benchmark::State& state) {
  bench_support::ShippedContent content;
  Solve(state, ShippedModels(content.assets));
}
BENCHMARK(BM_SolveShippedSet)->Unit(benchmark::kMillisecond);

// The shipped level whose proof searches the most states.
void BM_SolveHardestLevel(benchmark::State& state) {
  bench_support::ShippedContent content;
  const auto models = ShippedModels(content.assets);
  size_t hardest = 0;
  long long most = -1;
  for (size_t i = 0; i < models.size(); ++i) {
    tools::LevelSolver solver(models[i]);
    const long long states = solver.Solve().states;
    if (states > most) {
      most = states;
      hardest = i;
    }
  }
  state.SetLabel(models[hardest].name);
  Solve(state, {models[hardest]});
}
BENCHMARK(BM_SolveHardestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
