/*
 * Measures what it costs to step a world full of tiny components and to invoke an event with a
 * fixed set of listeners. Both build everything before the timed loop and divide the allocations
 * counted across it by the iterations. Each component or listener does only a line of arithmetic,
 * so the dispatch around it weighs heavily in the result.
 */
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

class Spinner final : public engine::Component {
  ENGINE_COMPONENT(Spinner)
 public:
  float angle = 0;

 protected:
  // Scaling by the frame time makes the angle grow by 90 a second whatever the step, which is 1.5
  // in a frame of 1/60 s.
  void Update() override { angle += GetWorld().GetTime().DeltaTime() * 90.0f; }
};

// One frame of a world with 10,000 active components: the hook dispatch cost.
void BM_WorldStep10kComponents(benchmark::State& state) {
  engine::ManualClock clock;
  engine::MemoryPreferenceStore prefs;
  engine::WorldServices s;
  s.clock = &clock;
  s.prefs = &prefs;
  engine::World world(s);
  for (int i = 0; i < 10000; ++i) world.CreateObject("S")->AddComponent<Spinner>();
  for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);  // past Start
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    clock.Advance(1.0 / 60);
    world.Step(1.0f / 60);
  }
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
  state.counters["components"] = 10000;
}
BENCHMARK(BM_WorldStep10kComponents)->Unit(benchmark::kMicrosecond);

struct Sink {
  int total = 0;
  void Add(int v) { total += v; }
};

// Invoking an event with 8 listeners (member and lambda subscriptions).
void BM_EventInvoke8(benchmark::State& state) {
  engine::Event<int> e;
  Sink sinks[4];
  int lambdaTotal = 0;
  for (auto& s : sinks) e.Subscribe(&s, &Sink::Add);
  // These four share one total, so each Invoke(1) adds 4 to lambdaTotal but 1 to each sink's own
  // total.
  for (int i = 0; i < 4; ++i) e.Subscribe([&lambdaTotal](int v) { lambdaTotal += v; });
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    e.Invoke(1);
    benchmark::DoNotOptimize(lambdaTotal);
  }
  state.counters["allocs_per_invoke"] =
      benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EventInvoke8);

}  // namespace
