#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "bench/ShippedContent.h"
#include "bench/StressLevel.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "game/board/Player.h"
#include "game/data/StaticPrefs.h"
#include "game/flow/GameManager.h"
#include "tools/LevelAuthoring.h"
#include "tools/LevelCatalog.h"

namespace {

using nlohmann::json;

// A world on the shipped content with saved values in memory, stepped at 60 frames a
// second on a manual clock.
struct GameWorld {
  explicit GameWorld(engine::AssetStore& assets) : world(Services(assets)) {}
  engine::WorldServices Services(engine::AssetStore& assets) {
    engine::WorldServices s;
    s.clock = &clock;
    s.assets = &assets;
    s.prefs = &prefs;
    return s;
  }
  void Step() {
    clock.Advance(1.0f / 60);
    world.Step(1.0f / 60);
  }
  engine::ManualClock clock;
  engine::MemoryPreferenceStore prefs;
  engine::World world;
};

// The stress level (64 bottles, 256 tapes) replaced by itself the way the game moves
// to the next level: dispose, destroy, build the next from its template and wire it on its
// first frame. Each iteration runs the frames that takes.
void BM_ReplaceStressLevel(benchmark::State& state) {
  bench_support::ShippedContent shipped;
  json compact = bench_support::StressLevel();
  compact["level"] = {{"levelType", "Common"}, {"loseCondition", "Other"}};
  shipped.assets.AddSource("Bench/Stress", tools::LevelAuthoring::Author(
                                               compact, "Stress.json",
                                               tools::LevelCatalog::FromContent(shipped.assets)));
  json scene = shipped.Read("Scenes/Game");
  for (auto& object : scene["fields"]["objects"]) {
    if (object.value("name", "") != "Game") continue;
    auto& levels = object["children"][0]["components"][1]["fields"];
    levels["_listTutors"] = json::array();
    levels["_listLevels"] = {"Bench/Stress"};
  }
  shipped.assets.AddSource("Scenes/Bench Game", scene);
  GameWorld f(shipped.assets);
  f.world.Scenes().LoadScene("Bench Game");
  game::GameManager* manager = game::GameManager::Instance();
  auto live = [&] {
    game::Level* level = manager->CurLevel();
    return level && level->LevelActive() && game::Player::Instance()->ControlsActive();
  };
  f.Step();  // the main menu: no tutorial is due
  manager->NextLevel();
  for (int i = 0; i < 600 && !live(); ++i) f.Step();
  if (!live()) {
    state.SkipWithError("the stress level never went live");
    return;
  }
  size_t frames = 0;
  const size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    manager->NextLevel();
    const game::Level* old = manager->CurLevel();
    do {
      f.Step();
      ++frames;
    } while (manager->CurLevel() == old || !live());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frames) / n;
  state.counters["allocs"] = static_cast<double>(bench_support::AllocationCount() - before) / n;
}
BENCHMARK(BM_ReplaceStressLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// From loading the boot scene to the first frame where the player can tap the first
// level, with the authored waits (boot wait, loading bar fill, fades) set to zero; the
// cover's own animation still plays.
void BM_BootToFirstInteractiveFrame(benchmark::State& state) {
  bench_support::ShippedContent shipped;
  json boot = shipped.Read("Scenes/Boot");
  for (auto& object : boot["fields"]["objects"]) {
    if (object.value("name", "") == "Boot") {
      object["components"][0]["fields"]["_loadingScreenTime"] = 0;
    }
  }
  shipped.assets.AddSource("Scenes/Boot", boot);
  json startup = shipped.Read("Settings/Startup Settings");
  startup["fields"]["_loadingScreenDuration"] = 0;
  shipped.assets.AddSource("Settings/Startup Settings", startup);
  size_t frames = 0;
  for (auto _ : state) {
    game::StaticPrefs::SetLoadingComplete(false);
    GameWorld f(shipped.assets);
    f.world.Scenes().LoadScene("Boot");
    for (int i = 0; i < 6000; ++i, ++frames) {
      game::GameManager* manager = game::GameManager::Instance();
      game::Level* level = manager ? manager->CurLevel() : nullptr;
      if (level && level->LevelActive() && game::Player::Instance()->ControlsActive()) break;
      f.Step();
    }
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BootToFirstInteractiveFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
