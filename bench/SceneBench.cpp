/*
 * Measures one frame of a mixed scene, driven by a hand-advanced clock and an in-memory preference
 * store. The benchmark builds a world, feeds it a clip and a controller as JSON, and runs it for
 * two seconds of game time before anything is timed. Each iteration then advances the clock, moves
 * the followers and the belt's texture, asks for the belt mesh and steps the world. The allocation
 * counter is read at both ends of that work and the differences are summed.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineMesh.h"

namespace {

using nlohmann::json;

// One steady frame of a board's moving parts: 200 animators looping a clip with an
// event-free curve, 40 tapes following a spline, a scrolling belt, and a burst effect
// that keeps emitting. Reports the heap allocations per frame (the goal is none).
void BM_SceneFacilitiesStep(benchmark::State& state) {
  // The world gets raw pointers to these three, so they are declared first and destroyed after it.
  engine::ManualClock clock;
  engine::MemoryPreferenceStore prefs;
  engine::AssetStore assets("/nonexistent");
  engine::WorldServices s;
  s.clock = &clock;
  s.prefs = &prefs;
  s.assets = &assets;
  engine::World world(s);
  auto key = [](float t, float v) {
    return json{{"time", t}, {"value", v}, {"inTangent", 0}, {"outTangent", 0}};
  };
  // The curve turns the object from 0 to 90 degrees over one second, with flat tangents at both
  // keys. The controller's state below finds this clip by the name "Idle".
  assets.AddSource("Idle",
                   {{"type", "AnimationClip"},
                    {"fields",
                     {{"_length", 1},
                      {"_loop", true},
                      {"_curves", json::array({{{"path", ""},
                                                {"property", "localEulerAngles.y"},
                                                {"curve", {{"keys", {key(0, 0), key(1, 90)}}}}}})},
                      {"_events", json::array()}}}});
  assets.AddSource("Bottle", json::parse(R"({"type": "AnimatorController", "fields": {
        "_parameters": [{"name": "takeOff", "type": "Trigger", "defaultValue": 0}],
        "_layers": [{"name": "Base", "defaultState": "Idle",
          "states": [{"name": "Idle", "clip": "Idle", "speed": 1}], "transitions": []}]}})"));
  auto controller = engine::AssetRef(assets.Load<engine::AnimatorController>("Bottle"));
  // All 200 animators share the one loaded controller.
  for (int i = 0; i < 200; ++i) {
    world.CreateObject("Bottle")->AddComponent<engine::Animator>()->SetController(controller);
  }
  auto* spline = world.CreateObject("Track")->AddComponent<engine::Spline>();
  spline->SetPoints({{0, 0, 0}, {0, 0, 5}, {5, 0, 10}, {10, 0, 5}});
  std::vector<engine::SplineFollower*> tapes;
  for (int i = 0; i < 40; ++i) {
    auto* f = world.CreateObject("Tape")->AddComponent<engine::SplineFollower>();
    f->SetSpline(spline);
    // Starts are 0.3 apart, so the last of the 40 sits at 39 * 0.3 = 11.7.
    f->SetDistance(i * 0.3f);
    tapes.push_back(f);
  }
  auto* belt = world.CreateObject("Belt")->AddComponent<engine::SplineMesh>();
  belt->SetSpline(spline);
  auto* fx = world.CreateObject("Fx")->AddComponent<engine::ParticleSystem>();
  fx->SetDuration(1, true);
  fx->SetRate(120);
  fx->SetLifetime(0.5f, 1);
  // Asks for the mesh once here, so its first build is not counted.
  belt->Mesh();
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);  // past the warm-up
  // Counted inside each frame only, so the harness's own bookkeeping stays out.
  size_t allocations = 0;
  float total = spline->Length();
  for (auto _ : state) {
    size_t before = bench_support::AllocationCount();
    clock.Advance(1.0 / 60);
    // The remainder wraps a follower at the end of the track: with a length of 15, 14.98 + 0.05
    // becomes 0.03.
    for (auto* t : tapes) t->SetDistance(std::fmod(t->Distance() + 0.05f, total));
    belt->SetTextureOffset(belt->TextureOffset() + glm::vec2(0, 0.01f));
    benchmark::DoNotOptimize(belt->Mesh().VertexCount());
    world.Step(1.0f / 60);
    allocations += bench_support::AllocationCount() - before;
  }
  state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocations) /
                                                         static_cast<double>(state.iterations()));
  state.counters["particles"] = static_cast<double>(fx->ParticleCount());
}
BENCHMARK(BM_SceneFacilitiesStep)->Unit(benchmark::kMicrosecond);

}  // namespace
