/*
 * Measures three costs of the same screen of 200 labelled buttons: a whole frame with pointer
 * input, the listing of its graphics, and the interface pass on a null backend. Screenful builds
 * the object tree and steps it a few times so that a benchmark starts from a settled screen. Each
 * benchmark also runs its own operation at least once before reading the allocation counter, which
 * keeps first-use allocations out of the reported average.
 */
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRenderPass.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// A busy screen: 20 columns of 10 buttons with labels, each column a layout group.
struct Screenful {
  // Order matters here: the world is built from pointers to the clock and the preferences, so both
  // must be constructed before it and destroyed after it.
  engine::ManualClock clock;
  engine::MemoryPreferenceStore prefs;
  engine::World world;
  int clicks = 0;

  // Runs inside the initialiser of the world member, when only the members declared above it
  // exist. It must not touch the world or the click count.
  static engine::WorldServices Services(Screenful& s) {
    engine::WorldServices ws;
    ws.clock = &s.clock;
    ws.prefs = &s.prefs;
    return ws;
  }

  Screenful() : world(Services(*this)) {
    engine::Object* root = world.CreateObject("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    for (int c = 0; c < 20; ++c) {
      engine::Object* column = world.CreateObject("Column", &root->GetTransform());
      auto* crt = column->AddComponent<engine::RectTransform>();
      // Anchors give each column a twentieth of the parent's width and its full height, with no
      // offsets: column 3 spans 0.15 to 0.20.
      crt->Place({c / 20.0f, 0}, {(c + 1) / 20.0f, 1}, {0, 0}, {0, 0});
      auto* g = column->AddComponent<engine::VerticalLayoutGroup>();
      // The group sizes the buttons in both directions, which is why they get no Place call of
      // their own.
      g->SetChildControlWidth(true);
      g->SetChildControlHeight(true);
      for (int b = 0; b < 10; ++b) {
        engine::Object* o = world.CreateObject("Button", &column->GetTransform());
        o->AddComponent<engine::RectTransform>();
        auto* img = o->AddComponent<engine::Image>();
        auto* button = o->AddComponent<engine::Button>();
        button->SetTargetGraphic(img);
        // The handler holds a pointer to this Screenful, so the object must stay where it was
        // built.
        button->OnClick.Subscribe([this] { ++clicks; });
        engine::Object* label = world.CreateObject("Label", &o->GetTransform());
        label->AddComponent<engine::RectTransform>()->Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* text = label->AddComponent<engine::TextLabel>();
        text->SetText("Button");
        // The label covers its whole button, so it is taken out of pointer hits and leaves them to
        // the image beneath.
        text->SetRaycastTarget(false);
      }
    }
    for (int i = 0; i < 3; ++i) Step();
  }
  // Clock and world move by the same sixtieth of a second, which keeps the two times in step.
  void Step() {
    clock.Advance(1.0 / 60);
    world.Step(1.0f / 60);
  }
};

// One frame with the pointer moving across buttons and tapping every fourth frame.
void BM_UIFramePointerOver200Buttons(benchmark::State& state) {
  Screenful s;
  const glm::vec2 points[] = {{30, 100}, {300, 700}, {700, 1500}, {1050, 1900}};
  int frame = 0;
  auto frameOnce = [&] {
    glm::vec2 p = points[frame % 4];
    s.world.GetInput().QueuePointerMove(p);
    if (frame % 4 == 0) s.world.GetInput().QueuePointerDown(p);
    // The release is reported where the press happened, although the pointer has just moved on to
    // the second point. Frame 0 presses at (30, 100), frame 1 moves to (300, 700) and releases at
    // (30, 100), and frames 2 and 3 only move.
    if (frame % 4 == 1) s.world.GetInput().QueuePointerUp(points[0]);
    ++frame;
    s.Step();
  };
  // Eight frames are two full rounds of the four points, so each point and each press and release
  // has occurred twice before counting.
  for (int i = 0; i < 8; ++i) frameOnce();  // every hover list and handle made once
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) frameOnce();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
  benchmark::DoNotOptimize(s.clicks);
}
BENCHMARK(BM_UIFramePointerOver200Buttons)->Unit(benchmark::kMicrosecond);

// Listing the 400 graphics of that screen for the renderer.
void BM_UIDrawList400Graphics(benchmark::State& state) {
  Screenful s;
  std::vector<engine::UIDrawItem> items;
  auto& canvases = s.world.System<engine::CanvasSystem>();
  // The first call grows the vector, and the loop passes the same one again so that its capacity
  // is already there.
  canvases.BuildDrawList(items);
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    canvases.BuildDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["allocs_per_list"] =
      benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
  // This is the length of the last list built, not a sum over the iterations.
  state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UIDrawList400Graphics)->Unit(benchmark::kMicrosecond);

// The interface pass over that screen: geometry for 200 images and 200 labels, batched
// into screen draws, text laid out on the glyph atlas.
void BM_UIPass400GraphicsNull(benchmark::State& state) {
  Screenful s;
  engine::NullRenderBackend backend;
  auto& pass = s.world.System<engine::UIRenderPass>();
  engine::RenderFrame frame;
  // The first draw lays out the label text and fills the pass's buffers, so it is made before the
  // count starts.
  pass.Draw(frame, backend);
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) pass.Draw(frame, backend);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
  state.counters["draw_calls"] = pass.DrawCalls();
}
BENCHMARK(BM_UIPass400GraphicsNull)->Unit(benchmark::kMicrosecond);

}  // namespace
