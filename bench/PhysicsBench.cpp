/*
 * Times casts against a fixed board of colliders: a ray and a capsule that must hit, and a capsule
 * that must miss. Board fills a world and steps it once, and the queries then run without further
 * steps, so the frame itself is not measured. The hitting casts share Run, which tests the result
 * before timing; the miss needs its own loop because that test would reject it.
 */
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

// A board of 1,000 colliders (a 40 x 25 grid of upright capsules, boxes and spheres, as
// bottles stand), cast at from above the way a tap is, the nearest one in the middle.
struct Board {
  // The clock and prefs come before the world because members are destroyed in reverse order, and
  // the world was given pointers to both.
  engine::ManualClock clock;
  engine::MemoryPreferenceStore prefs;
  std::unique_ptr<engine::World> world;
  Board() {
    engine::WorldServices s;
    s.clock = &clock;
    s.prefs = &prefs;
    world = std::make_unique<engine::World>(s);
    for (int i = 0; i < 1000; ++i) {
      auto* o = world->CreateObject("Bottle");
      // Column is i % 40 and row is i / 40 in whole numbers: item 0 stands at x -24, z -15, and
      // item 999 at x 22.8, z 13.8.
      o->GetTransform().SetPosition({(i % 40) * 1.2f - 24, (i % 3) * 0.2f, (i / 40) * 1.2f - 15});
      // Every fourth item goes on layer 6, outside the queries' mask, leaving 750 of the 1,000 on
      // layer 5.
      o->SetLayer(i % 4 == 0 ? 6 : 5);
      switch (i % 3) {
        case 0:
          o->AddComponent<engine::CapsuleCollider>()->SetHeight(1.6f);
          break;
        case 1:
          o->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1.6f, 0.8f});
          break;
        default:
          o->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
          break;
      }
    }
    world->Step(1.0f / 60);
  }
  engine::Physics& P() { return world->System<engine::Physics>(); }
};

template <class Query>
void Run(benchmark::State& state, Query query) {
  Board b;
  const int mask = engine::LayerMask::GetMask(5);
  if (!query(b.P(), mask)) state.SkipWithError("the query must hit");
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(query(b.P(), mask));
  state.counters["allocs_per_query"] =
      benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
  state.counters["colliders"] = static_cast<double>(b.P().ColliderCount());
}

void BM_Raycast1000Colliders(benchmark::State& state) {
  Run(state, [](engine::Physics& p, int mask) {
    // The ray drifts 0.1 in z for each unit it falls: coming down from y 20 to 0.8 takes z from
    // 4.6 to about 6.5, close to item 741 at x 1.2, z 6.6, which is on layer 5.
    return p.Raycast({1.2f, 20, 4.6f}, {0, -1, 0.1f}, 100, mask);
  });
}
BENCHMARK(BM_Raycast1000Colliders)->Unit(benchmark::kMicrosecond);

void BM_CapsuleCast1000Colliders(benchmark::State& state) {
  Run(state, [](engine::Physics& p, int mask) {
    return p.CapsuleCast({1.2f, 19.6f, 4.6f}, {1.2f, 20.4f, 4.6f}, 0.3f, {0, -1, 0.1f}, 100, mask);
  });
}
BENCHMARK(BM_CapsuleCast1000Colliders)->Unit(benchmark::kMicrosecond);

// A sweep that misses every collider: the whole scan with no early exit.
void BM_CapsuleCastMiss1000Colliders(benchmark::State& state) {
  Board b;
  const int mask = engine::LayerMask::GetMask(5);
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    // The sweep starts near y 20 and goes up, while the items stand between y 0 and 0.4, so
    // nothing lies ahead of it.
    benchmark::DoNotOptimize(
        b.P().CapsuleCast({0.9f, 19.6f, 0.4f}, {0.9f, 20.4f, 0.4f}, 0.3f, {0, 1, 0}, 100, mask));
  }
  state.counters["allocs_per_query"] =
      benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CapsuleCastMiss1000Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
