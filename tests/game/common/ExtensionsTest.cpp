/*
 * Pins down the small game helpers for events, delayed calls, vector conversion, random ranges and
 * shuffling. The delay tests need a world whose clock they step by hand, with an empty component
 * to carry the delay. The random tests draw thousands of values and check bounds and spread, while
 * the last shuffle test swaps the generator for a scripted list of keys so that the exact order
 * can be predicted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "game/common/ActionExtensions.h"
#include "game/common/DelayExtensions.h"
#include "game/common/FloatRange.h"
#include "game/common/IEnumerableExtensions.h"
#include "game/common/IntRange.h"
#include "game/common/Vector2IntExtensions.h"
#include "game/common/Vector3Extensions.h"
#include "tests/support/TestWorld.h"

using game::ActionExtensions;

namespace {

// Has no behaviour of its own: the delay tests need only a component whose object can be
// destroyed.
class Host final : public engine::Component {
  ENGINE_COMPONENT(Host)
};

// Hands out keys from a fixed list, so a test can choose ties.
struct ScriptedKeys {
  std::vector<float> keys;
  size_t next = 0;
  // at() throws once the list runs out, so drawing more keys than the test supplied fails the test
  // instead of reading past the end.
  float Value() { return keys.at(next++); }
};

}  // namespace

TEST(ActionExtensionsTest, InvokesEveryFormInOrderAndNothingWhenEmpty) {
  std::vector<std::string> calls;
  engine::Event<> none;
  engine::Event<int> one;
  engine::Event<int, std::string> two;
  engine::Event<int, int, int> three;
  ActionExtensions::SafeInvoke(none);
  ActionExtensions::SafeInvoke(one, 1);
  ActionExtensions::SaveInvoke(two, 1, std::string("a"));
  ActionExtensions::SaveInvoke(three, 1, 2, 3);
  // Calling an empty std::function directly throws bad_function_call, so getting past these two
  // lines shows that the helpers test for emptiness first.
  ActionExtensions::SafeInvoke(std::function<void()>());
  ActionExtensions::SaveInvoke(std::function<void(int, int)>(), 1, 2);
  EXPECT_TRUE(calls.empty());

  none.Subscribe([&] { calls.push_back("none"); });
  one.Subscribe([&](int a) { calls.push_back("one " + std::to_string(a)); });
  // The second subscriber on the same event makes the expected list check subscription order too.
  one.Subscribe([&](int a) { calls.push_back("one again " + std::to_string(a)); });
  two.Subscribe([&](int a, std::string b) { calls.push_back("two " + std::to_string(a) + b); });
  three.Subscribe(
      [&](int a, int b, int c) { calls.push_back("three " + std::to_string(a + b + c)); });
  ActionExtensions::SafeInvoke(none);
  ActionExtensions::SafeInvoke(one, 4);
  ActionExtensions::SaveInvoke(two, 5, std::string("b"));
  ActionExtensions::SaveInvoke(three, 1, 2, 3);
  ActionExtensions::SafeInvoke(
      std::function<void(int)>([&](int a) { calls.push_back("fn " + std::to_string(a)); }), 9);
  EXPECT_EQ(calls, (std::vector<std::string>{"none", "one 4", "one again 4", "two 5b", "three 6",
                                             "fn 9"}));
}

TEST(DelayExtensionsTest, RunsOnceAfterTheDelayOfGameTime) {
  testing_support::TestWorld w;
  auto* host = w->CreateObject("Host")->AddComponent<Host>();
  int calls = 0;
  // At half speed the 0.5 s delay takes 1 s of stepped time: 0.9 s gives 0.45 s and no call, 1.1 s
  // gives 0.55 s and one call. The further 2 s show that it does not repeat.
  w->GetTime().SetTimeScale(0.5f);
  game::DelayExtensions::StartWithDelay(
      *host, [&] { ++calls; }, 0.5f);
  w.StepSeconds(0.9);  // 0.45 s of game time
  EXPECT_EQ(calls, 0);
  w.StepSeconds(0.2);
  EXPECT_EQ(calls, 1);
  w.StepSeconds(2);
  EXPECT_EQ(calls, 1);
}

TEST(DelayExtensionsTest, NeverRunsWhenTheHostGoesFirst) {
  testing_support::TestWorld w;
  auto* host = w->CreateObject("Host")->AddComponent<Host>();
  int calls = 0;
  auto handle = game::DelayExtensions::StartWithDelay(
      *host, [&] { ++calls; }, 0.3f);
  EXPECT_TRUE(handle);
  w.StepSeconds(0.1);
  // The host goes 0.1 s into a 0.3 s delay, and the 1 s step after it runs well past the moment
  // the call was due.
  w->Destroy(&host->GetObject());
  w.StepSeconds(1);
  EXPECT_EQ(calls, 0);
}

TEST(VectorExtensionsTest, GroundPlaneConversions) {
  struct Case {
    glm::vec3 in;
    glm::ivec2 xz;
  };
  // Conversion to integers cuts toward zero instead of rounding down: -1.7 becomes -1, not -2, and
  // -0.99 becomes 0. The y value is dropped.
  for (const auto& c : std::vector<Case>{
           {{-1.7f, 5, 2.9f}, {-1, 2}}, {{0.99f, -3, -0.99f}, {0, 0}}, {{12, 0, -7}, {12, -7}}}) {
    EXPECT_EQ(game::Vector3Extensions::XZToVector2(c.in), c.xz);
    EXPECT_EQ(game::Vector3Extensions::Vector3XZ(c.in), glm::vec3(c.in.x, 0, c.in.z));
  }
  EXPECT_EQ(game::Vector2IntExtensions::ToVector3XZ({3, -4}), glm::vec3(3, 0, -4));
}

TEST(RangeTest, IntRangeExcludesToAndFloatRangeStaysWithinBothEnds) {
  engine::Random random(99);
  std::map<int, int> ints;
  // The 20 values 60 to 79 get about 200 draws each, so a value that never turns up points to a
  // wrong range, not to bad luck.
  for (int i = 0; i < 4000; ++i) ++ints[game::IntRange{60, 80}.Random(random)];
  EXPECT_EQ(ints.begin()->first, 60);
  EXPECT_EQ(ints.rbegin()->first, 79);
  EXPECT_EQ(ints.size(), 20u);
  // Equal ends leave no value below the upper one, and the range then gives that end itself.
  EXPECT_EQ((game::IntRange{5, 5}.Random(random)), 5);

  // Both start outside the range on the wrong side, so the first draw replaces them. The 0.01
  // margins below are 2% of the range each, about 80 of 4000 draws.
  float lo = 2, hi = 0;
  for (int i = 0; i < 4000; ++i) {
    float v = game::FloatRange{0.5f, 1.0f}.Random(random);
    lo = std::min(lo, v), hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.5f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, 0.51f);
  EXPECT_GT(hi, 0.99f);
}

TEST(ShuffleTest, ReturnsEveryElementInAnEvenlySpreadOrder) {
  engine::Random random(3);
  const std::vector<int> input{1, 2, 3};
  std::map<std::vector<int>, int> orders;
  const int trials = 6000;
  for (int i = 0; i < trials; ++i) {
    auto out = game::IEnumerableExtensions::Shuffle(input, random);
    auto sorted = out;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, input);
    ++orders[out];
  }
  // Three elements have 3! = 6 orders, each expected 6000 / 6 = 1000 times. The tolerance is 6000
  // / 30 = 200, so counts from 800 to 1200 pass.
  ASSERT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) {
    EXPECT_NEAR(count, trials / 6, trials / 30) << "order starting " << order[0];
  }
  EXPECT_TRUE(game::IEnumerableExtensions::Shuffle(std::vector<int>{}, random).empty());
}

TEST(ShuffleTest, SortsByOneKeyPerElementAndKeepsTiesInInputOrder) {
  // Ascending keys put b and e (0.1) first, then a and c (0.5), then d (0.9). Within each tie the
  // earlier input element stays ahead, which an unstable sort would not promise.
  ScriptedKeys keys{{0.5f, 0.1f, 0.5f, 0.9f, 0.1f}};
  const std::vector<std::string> input{"a", "b", "c", "d", "e"};
  auto out = game::IEnumerableExtensions::Shuffle(input, keys);
  EXPECT_EQ(out, (std::vector<std::string>{"b", "e", "a", "c", "d"}));
  EXPECT_EQ(keys.next, input.size());
}
