#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include <tweeny/tweeny.h>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr int kFloatTweens = 10000;
constexpr int kSequences = 2000;
constexpr int kTweensPerSequence = 4;
constexpr float kDt = 1.0f / 60;
// Long enough that no tween finishes while the benchmark runs: every update is steady.
constexpr float kLongSeconds = 1e6f;

// A world with only what the tween system needs.
struct BenchWorld {
  BenchWorld() {
    engine::WorldServices s;
    s.clock = &clock;
    s.prefs = &prefs;
    world = std::make_unique<engine::World>(s);
  }
  engine::TweenSystem& Tweens() { return world->System<engine::TweenSystem>(); }
  engine::ManualClock clock;
  engine::MemoryPreferenceStore prefs;
  std::unique_ptr<engine::World> world;
};

void SetPerTween(benchmark::State& state, double tweens, size_t allocations) {
  const double updates = static_cast<double>(state.iterations());
  state.counters["tweens"] = tweens;
  state.counters["per_tween"] = benchmark::Counter(
      tweens * updates, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_update"] = static_cast<double>(allocations) / updates;
}

void MakeFloatTweens(engine::TweenSystem& tweens, std::vector<float>& values) {
  for (int i = 0; i < kFloatTweens; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    tweens.Float(
        0, 1, [v](float x) { *v = x; }, kLongSeconds);
  }
}

using Tweeny = tweeny::tween<float>;

std::vector<Tweeny> MakeTweenyTweens(std::vector<float>& values) {
  std::vector<Tweeny> out;
  out.reserve(kFloatTweens);
  for (int i = 0; i < kFloatTweens; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    out.push_back(tweeny::from(0.0f)
                      .to(1.0f)
                      .during(static_cast<uint32_t>(kLongSeconds * 1000))
                      .via(tweeny::easing::quadraticOut));
    out.back().onStep([v](float x) {
      *v = x;
      return false;
    });
  }
  return out;
}

// One update of 10,000 float tweens with the default ease and a setter.
void BM_Tween10kFloats(benchmark::State& state) {
  BenchWorld w;
  auto& tweens = w.Tweens();
  std::vector<float> values(kFloatTweens);
  MakeFloatTweens(tweens, values);
  tweens.Update(kDt, kDt);  // past the start
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    tweens.Update(kDt, kDt);
    benchmark::DoNotOptimize(values.data());
  }
  SetPerTween(state, kFloatTweens, bench_support::AllocationCount() - before);
}
BENCHMARK(BM_Tween10kFloats)->Unit(benchmark::kMicrosecond);

// One update of 2,000 sequences of four tweens each (a move, a joined one, then two more).
void BM_Tween2kSequencesOf4(benchmark::State& state) {
  BenchWorld w;
  auto& tweens = w.Tweens();
  std::vector<float> values(kSequences * kTweensPerSequence);
  for (int s = 0; s < kSequences; ++s) {
    engine::Sequence seq = tweens.CreateSequence();
    for (int k = 0; k < kTweensPerSequence; ++k) {
      float* v = &values[static_cast<size_t>(s * kTweensPerSequence + k)];
      engine::Tween t = tweens.Float(
          0, 1, [v](float x) { *v = x; }, kLongSeconds);
      if (k == 1) {
        seq.Join(t);
      } else {
        seq.Append(t);
      }
    }
  }
  tweens.Update(kDt, kDt);
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    tweens.Update(kDt, kDt);
    benchmark::DoNotOptimize(values.data());
  }
  SetPerTween(state, kSequences * kTweensPerSequence, bench_support::AllocationCount() - before);
}
BENCHMARK(BM_Tween2kSequencesOf4)->Unit(benchmark::kMicrosecond);

// Steady play that keeps starting and finishing tweens: per update 500 short tweens and
// 100 sequences (a tween, a joined one, a callback) start and as many finish. After the
// first rounds every slot and list is reused.
void BM_TweenChurn(benchmark::State& state) {
  BenchWorld w;
  auto& tweens = w.Tweens();
  std::vector<float> values(1000);
  int callbacks = 0;
  auto round = [&] {
    for (int i = 0; i < 500; ++i) {
      float* v = &values[static_cast<size_t>(i)];
      tweens.Float(
          0, 1, [v](float x) { *v = x; }, kDt);
    }
    for (int i = 0; i < 100; ++i) {
      float* v = &values[static_cast<size_t>(500 + i)];
      tweens.CreateSequence()
          .Append(tweens.Float(
              0, 1, [v](float x) { *v = x; }, kDt))
          .Join(tweens.Float(
              1, 0, [v](float x) { *v = x; }, kDt))
          .AppendCallback([&callbacks] { ++callbacks; });
    }
    tweens.Update(kDt, kDt);
  };
  for (int i = 0; i < 10; ++i) round();
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) round();
  SetPerTween(state, 500 + 100 * 3, bench_support::AllocationCount() - before);
  benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

// The same 10,000 float tweens with the Debian tween library, stepping 16 ms a frame.
void BM_Tweeny10kFloats(benchmark::State& state) {
  std::vector<float> values(kFloatTweens);
  std::vector<Tweeny> tweens = MakeTweenyTweens(values);
  for (auto& t : tweens) t.step(16);
  size_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    for (auto& t : tweens) t.step(16);
    benchmark::DoNotOptimize(values.data());
  }
  SetPerTween(state, kFloatTweens, bench_support::AllocationCount() - before);
}
BENCHMARK(BM_Tweeny10kFloats)->Unit(benchmark::kMicrosecond);

// Both side by side in one run, frames interleaved, so the ratio sees the same machine
// state: ours ÷ theirs (goal at most 0.5).
void BM_TweenTimeRatioVsTweeny(benchmark::State& state) {
  BenchWorld w;
  auto& ours = w.Tweens();
  std::vector<float> ourValues(kFloatTweens), theirValues(kFloatTweens);
  MakeFloatTweens(ours, ourValues);
  std::vector<Tweeny> theirs = MakeTweenyTweens(theirValues);
  ours.Update(kDt, kDt);
  for (auto& t : theirs) t.step(16);
  using Clock = std::chrono::steady_clock;
  Clock::duration ourTime{}, theirTime{};
  for (auto _ : state) {
    auto a = Clock::now();
    ours.Update(kDt, kDt);
    benchmark::DoNotOptimize(ourValues.data());
    auto b = Clock::now();
    for (auto& t : theirs) t.step(16);
    benchmark::DoNotOptimize(theirValues.data());
    auto c = Clock::now();
    ourTime += b - a;
    theirTime += c - b;
  }
  const double updates = static_cast<double>(state.iterations()) * kFloatTweens;
  state.counters["ours_ns_per_tween"] =
      std::chrono::duration<double, std::nano>(ourTime).count() / updates;
  state.counters["tweeny_ns_per_tween"] =
      std::chrono::duration<double, std::nano>(theirTime).count() / updates;
  state.counters["ratio"] = std::chrono::duration<double>(ourTime).count() /
                            std::chrono::duration<double>(theirTime).count();
}
BENCHMARK(BM_TweenTimeRatioVsTweeny)->Unit(benchmark::kMicrosecond);

}  // namespace
