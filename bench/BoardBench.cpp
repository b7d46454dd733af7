#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "bench/ShippedContent.h"
#include "bench/StressLevel.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/gameplay/BaseTray.h"
#include "game/core/gameplay/BottlesPlatform.h"
#include "game/core/gameplay/TapesLine.h"
#include "game/gameplay/Player.h"
#include "game/settings/SettingsFacade.h"
#include "tools/LevelAuthoring.h"
#include "tools/LevelCatalog.h"

namespace {

using nlohmann::json;

void BM_AuthorStressLevel(benchmark::State& state) {
  bench_support::ShippedContent shipped;
  const json compact = bench_support::StressLevel();
  const auto catalog = tools::LevelCatalog::FromContent(shipped.assets);
  size_t tapes = 0;
  for (auto _ : state) {
    json templ = tools::LevelAuthoring::Author(compact, "Stress.json", catalog);
    tapes = templ["fields"]["root"]["children"][2]["components"][0]["fields"]["_tapes"].size();
    benchmark::DoNotOptimize(templ);
  }
  state.counters["tapes"] = static_cast<double>(tapes);
}
BENCHMARK(BM_AuthorStressLevel)->Unit(benchmark::kMillisecond);

// One frame of the stress board started as the level rules will start it, with the player
// waiting for taps and 200 tweens running beside it.
void BM_BoardFrame(benchmark::State& state) {
  bench_support::ShippedContent shipped;
  json templ = tools::LevelAuthoring::Author(bench_support::StressLevel(), "Stress.json",
                                             tools::LevelCatalog::FromContent(shipped.assets));
  shipped.assets.AddSource("Bench/Stress", templ);

  engine::ManualClock clock;
  engine::WorldServices services;
  services.clock = &clock;
  services.assets = &shipped.assets;
  engine::World world(services);
  engine::Object* level = world.Instantiate(*shipped.assets.Load<engine::Template>("Bench/Stress"));
  engine::Object* cam = world.CreateObject("Camera");
  cam->GetTransform().SetPosition({0, 30, -30});
  cam->GetTransform().LookAt({0, 0, 0});
  cam->AddComponent<engine::Camera>();
  auto* player = world.CreateObject("Player")->AddComponent<game::Player>();
  world.Step(1.0f / 60);

  auto* tray = level->GetComponentInChildren<game::BaseTray>();
  auto* line = level->GetComponentInChildren<game::TapesLine>();
  tray->LevelStarted();
  size_t bottles = 0;
  for (auto& p : line->BottlesPlatforms()) {
    p->LevelStarted();
    bottles += p->AllBottles().size();
  }
  player->LevelStarted(line, tray);
  player->UnlockInputs();

  auto& tweens = world.System<engine::TweenSystem>();
  for (int i = 0; i < 200; ++i) {
    engine::Object* o = world.CreateObject("Spinner");
    tweens.LocalPosition(o->GetTransform(), {0, 1000, 0}, 1e6f);
  }
  for (int i = 0; i < 30; ++i) {
    clock.Advance(1.0f / 60);
    world.Step(1.0f / 60);
  }
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    clock.Advance(1.0f / 60);
    world.Step(1.0f / 60);
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
  state.counters["bottles"] = static_cast<double>(bottles);
  state.counters["tapes"] = static_cast<double>(line->TapesLeft());
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
