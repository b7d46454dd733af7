#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "bench/GlBenchWindow.h"
#include "bench/ShippedContent.h"
#include "bench/StressLevel.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/BaseTray.h"
#include "game/board/BottlesPlatform.h"
#include "game/board/Player.h"
#include "game/board/TapesLine.h"
#include "game/data/SettingsFacade.h"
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

// The stress board started as the level rules will start it, with the player waiting for
// taps and 200 tweens running beside it.
struct StressBoard {
  StressBoard() {
    json templ = tools::LevelAuthoring::Author(bench_support::StressLevel(), "Stress.json",
                                               tools::LevelCatalog::FromContent(shipped.assets));
    shipped.assets.AddSource("Bench/Stress", templ);
    services.clock = &clock;
    services.assets = &shipped.assets;
    world = std::make_unique<engine::World>(services);
    engine::Object* level =
        world->Instantiate(*shipped.assets.Load<engine::Template>("Bench/Stress"));
    engine::Object* cam = world->CreateObject("Camera");
    cam->GetTransform().SetPosition({0, 30, -30});
    cam->GetTransform().LookAt({0, 0, 0});
    cam->AddComponent<engine::Camera>();
    auto* player = world->CreateObject("Player")->AddComponent<game::Player>();
    world->Step(1.0f / 60);

    auto* tray = level->GetComponentInChildren<game::BaseTray>();
    line = level->GetComponentInChildren<game::TapesLine>();
    tray->LevelStarted();
    for (auto& p : line->BottlesPlatforms()) {
      p->LevelStarted();
      bottles += p->AllBottles().size();
    }
    player->LevelStarted(line, tray);
    player->UnlockInputs();

    auto& tweens = world->System<engine::TweenSystem>();
    for (int i = 0; i < 200; ++i) {
      engine::Object* o = world->CreateObject("Spinner");
      tweens.LocalPosition(o->GetTransform(), {0, 1000, 0}, 1e6f);
    }
  }
  void Frame() {
    clock.Advance(1.0f / 60);
    world->Step(1.0f / 60);
  }
  // Moves every tape of the line by `delta` along the track.
  void ShiftLine(float delta) {
    for (auto& tape : line->Queue()) tape->SetDistance(tape->Length() + delta);
  }
  size_t TapesOnBelt() const {
    size_t n = 0;
    for (auto& tape : line->Queue()) n += tape->Renderer()->Enabled() ? 1 : 0;
    return n;
  }
  void Report(benchmark::State& state, size_t allocations) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["bottles"] = static_cast<double>(bottles);
    state.counters["tapes"] = static_cast<double>(line->TapesLeft());
    state.counters["tapes_on_belt"] = static_cast<double>(TapesOnBelt());
    state.counters["tweens"] =
        static_cast<double>(world->System<engine::TweenSystem>().ActiveCount());
  }

  bench_support::ShippedContent shipped;
  engine::ManualClock clock;
  engine::WorldServices services;
  std::unique_ptr<engine::World> world;
  game::TapesLine* line = nullptr;
  size_t bottles = 0;
};

// The head starts far before the track, so every tape is still queued out of sight while
// the whole line moves.
void BM_BoardFrameQueued(benchmark::State& state) {
  StressBoard board;
  for (int i = 0; i < 30; ++i) board.Frame();
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) board.Frame();
  board.Report(state, bench_support::AllocationCount() - before);
}
BENCHMARK(BM_BoardFrameQueued)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The belt full of tapes from start to end and moving. Whenever the head is about to
// arrive the line steps back by one spacing, outside the timing, as if the head had been
// tied and the next tape had taken its place, so every measured frame moves a full belt.
// Frames of `board` with its belt kept full, as BM_BoardFrame describes.
void TimeFullBelt(benchmark::State& state, StressBoard& board) {
  const float end = board.line->TravelableSplineLength();
  const float spacing = 0.3f;
  const auto nearTheEnd = [&] { return board.line->PreviewTape()->Length() > end - 0.1f; };
  board.ShiftLine(end - 0.1f - board.line->PreviewTape()->Length());
  for (int i = 0; i < 30; ++i) {
    if (nearTheEnd()) board.ShiftLine(-spacing);
    board.Frame();
  }
  size_t allocations = 0;
  for (auto _ : state) {
    if (nearTheEnd()) {
      state.PauseTiming();
      board.ShiftLine(-spacing);
      state.ResumeTiming();
    }
    size_t before = bench_support::AllocationCount();
    board.Frame();
    allocations += bench_support::AllocationCount() - before;
  }
  if (board.line->HasTapeToFetch()) state.SkipWithError("the head arrived: the line stopped");
  board.Report(state, allocations);
}

void BM_BoardFrame(benchmark::State& state) {
  StressBoard board;
  TimeFullBelt(state, board);
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frames drawn at 540 × 960 through OpenGL as the game draws them, the driver
// drawing one frame while the next is sent: frames per second as a player sees them. For
// the weakest machine we aim at, run it in Mesa's software renderer pinned to two cores
// with LP_NUM_THREADS=2. Real time: the drawing runs on the driver's threads.
void BM_BoardFrameOpenGl(benchmark::State& state) {
  auto window = bench_support::OpenGlWindow(state);
  if (!window) return;
  StressBoard board;
  board.world->System<engine::Screen>().SetSize(540, 960);
  engine::GlBackend backend(board.shipped.assets.Root());
  auto& render = board.world->System<engine::RenderSystem>();
  render.SetBackend(&backend);
  TimeFullBelt(state, board);
  glFinish();
  state.counters["triangles"] = static_cast<double>(render.TriangleCount());
  render.SetBackend(nullptr);
}
BENCHMARK(BM_BoardFrameOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
