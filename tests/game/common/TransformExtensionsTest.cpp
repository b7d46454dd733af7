/*
 * Runs curve-driven position and scale tweens on real transforms and compares them with values
 * worked out by hand. The table test steps each tween frame by frame, tracking the range it
 * covers, its value at half time and its resting value. The tests after it cover which start
 * position is captured, and what becomes of a tween that is killed or whose object is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/TweenSystem.h"
#include "game/common/TransformExtensions.h"
#include "tests/support/TestWorld.h"

using engine::AnimationCurve;
using engine::Keyframe;
using game::TransformExtensions;

namespace {

AnimationCurve Linear() {
  return AnimationCurve::Linear(0, 0, 1, 1);
}
// Rises to `peak` half way, then settles at 1.
AnimationCurve Through(float peak) {
  // At half time the ease gives 0.75, midway between the last two keys. With flat slopes there the
  // curve is at the mean of their values: (1.5 + 1) / 2 = 1.25 for a peak of 1.5, and (-0.5 + 1) /
  // 2 = 0.25 for -0.5.
  return AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{0.5f, peak, 0, 0}, Keyframe{1, 1, 0, 0}});
}

// One tween and the numbers it must show: `start` launches it on a fresh transform and `read`
// picks the single component that is followed.
struct Case {
  const char* name;
  std::function<engine::Tween(engine::Transform&)> start;
  std::function<float(const engine::Transform&)> read;
  float atHalf;  // the default ease has covered 3/4 of x by half the duration
  float lowest, highest, last;
};

TEST(TransformExtensionsTest, CurveTweensFollowTheCurveThroughTheDefaultEase) {
  const glm::vec3 to(10, 0, 0);
  const auto x = [](const engine::Transform& t) { return t.Position().x; };
  const auto scale = [](const engine::Transform& t) { return t.LocalScale().x; };
  const Case cases[] = {
      {"position, linear curve",
       [&](engine::Transform& t) { return TransformExtensions::PositionTo(t, to, Linear(), 1); }, x,
       7.5f, 0, 10, 10},
      {"position, a curve above 1 stops at the target",
       [&](engine::Transform& t) {
         // Unclamped, the peak would carry x to 15 and half time would read 12.5; position holds
         // at 10 instead.
         return TransformExtensions::PositionTo(t, to, Through(1.5f), 1);
       },
       x, 10, 0, 10, 10},
      {"position, a curve below 0 stops at the start",
       [&](engine::Transform& t) {
         return TransformExtensions::PositionTo(t, to, Through(-0.5f), 1);
       },
       x, 2.5f, 0, 10, 10},
      {"position from a given start",
       [&](engine::Transform& t) {
         // From -10 to 10 is a span of 20, so half time reads -10 + 20 * 0.75 = 5.
         return TransformExtensions::PositionTo(t, glm::vec3(-10, 0, 0), to, Linear(), 1);
       },
       x, 5, -10, 10, 10},
      {"scale overshoots with the curve",
       [](engine::Transform& t) {
         // Unlike position, scale is not held at its target, so the peak of 1.5 shows in full.
         return TransformExtensions::ScaleNoise(t, glm::vec3(1), Through(1.5f), 1);
       },
       scale, 1.25f, 0, 1.5f, 1},
      {"scale from a larger start is that start times the curve",
       [](engine::Transform& t) {
         return TransformExtensions::ScaleNoise(t, glm::vec3(2), Linear(), 1);
       },
       scale, 1.5f, 0, 2, 2},
  };
  for (const Case& c : cases) {
    testing_support::TestWorld w;
    engine::Object* obj = w->CreateObject("Coin");
    engine::Tween tween = c.start(obj->GetTransform());
    // `highest` is set from `lowest`, so their order in this declaration matters. The first frame
    // replaces both.
    float lowest = std::numeric_limits<float>::max(), highest = -lowest;
    // Frame 30 is half of the one-second tween at 60 steps a second; the 15 frames after frame 60
    // show that it has ended and stays put.
    for (int frame = 1; frame <= 75; ++frame) {
      w.Step();
      const float v = c.read(obj->GetTransform());
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
      if (frame == 30) {
        EXPECT_NEAR(v, c.atHalf, 2e-3f) << c.name;
      }
    }
    EXPECT_FALSE(tween.IsActive()) << c.name;
    // The first reading comes after a step, so the start value itself may be missed. The low end
    // is therefore only a bound, while the high end must be reached.
    EXPECT_GE(lowest, c.lowest - 1e-4f) << c.name;
    EXPECT_NEAR(highest, c.highest, 2e-3f) << c.name;
    EXPECT_NEAR(c.read(obj->GetTransform()), c.last, 1e-5f) << c.name;
  }
}

// The start without a `from` is where the transform is at the call, in world space.
TEST(TransformExtensionsTest, PositionToStartsFromTheWorldPositionAtTheCall) {
  testing_support::TestWorld w;
  engine::Object* parent = w->CreateObject("Counter");
  parent->GetTransform().SetPosition({0, 5, 0});
  engine::Object* coin = w->CreateObject("Coin", &parent->GetTransform());
  // This puts the coin at (2, 5, 0) in the world. A start taken from the local y of 0 would give
  // 11.25 at half time instead of 12.5.
  coin->GetTransform().SetLocalPosition({2, 0, 0});
  engine::Tween tween =
      TransformExtensions::PositionTo(coin->GetTransform(), {2, 15, 0}, Linear(), 1);
  coin->GetTransform().SetPosition({100, 100, 100});  // moved before the tween starts
  w.StepFrames(30);
  EXPECT_NEAR(coin->GetTransform().Position().y, 5 + 10 * 0.75f, 2e-3f);
  EXPECT_NEAR(coin->GetTransform().Position().x, 2, 1e-4f);
  (void)tween;
}

TEST(TransformExtensionsTest, TheCallerOwnsTheTweenAndItStopsWithItsObject) {
  testing_support::TestWorld w;
  engine::Object* coin = w->CreateObject("Coin");
  engine::Tween delayed =
      TransformExtensions::PositionTo(coin->GetTransform(), {10, 0, 0}, Linear(), 1).SetDelay(0.5f);
  w.StepSeconds(0.4);
  EXPECT_EQ(coin->GetTransform().Position().x, 0.0f) << "still in its delay";
  // 0.75 s in total, so the tween is about 0.25 s past its delay and still moving when it is
  // killed.
  w.StepSeconds(0.35);
  EXPECT_GT(coin->GetTransform().Position().x, 0.0f);
  delayed.Kill();
  const float stopped = coin->GetTransform().Position().x;
  w.StepSeconds(0.2);
  EXPECT_EQ(coin->GetTransform().Position().x, stopped);

  engine::Tween orphan =
      TransformExtensions::ScaleNoise(coin->GetTransform(), glm::vec3(1), Linear(), 1);
  w.StepFrames(5);
  w->Destroy(coin);
  w.Step();
  w.StepFrames(5);  // would write through a dangling transform if it ran on
  EXPECT_FALSE(orphan.IsActive());
}

}  // namespace
