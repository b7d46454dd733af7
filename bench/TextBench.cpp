#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/text/TextSystem.h"

// Text on the glyph atlas: the first layout of a label rasterises its glyphs (start-up
// cost), later ones only look them up.

namespace {

using namespace engine;

struct TextWorld {
  ManualClock clock;
  MemoryPreferenceStore prefs;
  World world{Services()};
  TextSystem& text = world.System<TextSystem>();
  WorldServices Services() {
    WorldServices s;
    s.clock = &clock;
    s.prefs = &prefs;
    return s;
  }
};

// A title's glyphs made afresh each time: fill, outline and shadow at the given size.
void BM_TextFirstLayoutOutlinedTitle(benchmark::State& state) {
  TextWorld t;
  const TextStyle style{"Fonts/Mplus1-Black", static_cast<int>(state.range(0)),
                        static_cast<int>(state.range(0)) / 10, true};
  for (auto _ : state) {
    t.text.Atlas().Clear(GlyphAtlas::DefaultPageSize);
    benchmark::DoNotOptimize(t.text.Layout(style, "Level 12", 0, 0.5f).glyphs.data());
  }
  state.counters["glyph_images"] = static_cast<double>(t.text.Atlas().GlyphCount());
}
BENCHMARK(BM_TextFirstLayoutOutlinedTitle)
    ->Arg(30)
    ->Arg(60)
    ->Arg(160)
    ->Unit(benchmark::kMicrosecond);

// A wrapped sentence laid out again with every glyph already in the atlas.
void BM_TextLayoutSteadySentence(benchmark::State& state) {
  TextWorld t;
  const TextStyle style{"Fonts/Mplus1-Bold", 32, 3, false};
  const std::string sentence = "Bottles, tapes, a running belt, sparks and a label; P switches.";
  t.text.Layout(style, sentence, 400, 0.5f);
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.text.Layout(style, sentence, 400, 0.5f).glyphs.data());
  }
  state.counters["allocs_per_layout"] =
      benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TextLayoutSteadySentence)->Unit(benchmark::kMicrosecond);

}  // namespace
