/*
 * Exercises single tweens: what each kind animates, how delay, pause, time scale and killing
 * affect them, and what becomes of them when their target is destroyed. A table runs the different
 * kinds through the same two half-second steps, while the other tests build one situation each.
 * Update moves just the tweens; stepping the world also applies the time scale and carries out
 * pending destruction. Handles are kept after their tweens end, since much of the contract is
 * about what an old handle may still do.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenSystem.h"
#include "tests/engine/tween/TweenFakes.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Ease;
using engine::Object;
using engine::Tween;
using engine::TweenSystem;
using testing_support::TestWorld;
using namespace tween_fakes;

// The dot product of two unit quaternions is the cosine of half the angle between them. A
// quaternion and its negative are the same rotation, hence the absolute value, and the upper limit
// keeps rounding from feeding acos more than 1. A turn of 90 degrees against identity has a dot of
// about 0.707, whose arc cosine is 45 degrees, doubled to 90.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  float d = std::min(1.0f, std::abs(glm::dot(a, b)));
  return glm::degrees(2 * std::acos(d));
}

// Each kind, linear over one second: its value half way and at the end.
struct KindCase {
  std::string name;
  // Runs once per case on a fresh subject, and adds the fake component first where the kind needs
  // one, so read can find it later.
  std::function<Tween(TweenSystem&, Object&)> make;
  // Packs the animated value into four floats so one loop can compare every kind. Single numbers
  // fill all four; three-part vectors leave the last at 0.
  std::function<glm::vec4(Object&)> read;
  glm::vec4 half, end;
};

TEST(TweenTest, EveryKindBlendsFromItsStartToItsTarget) {
  engine::Material material;
  material.SetColor({0, 0, 0, 1});
  // Half way from 2 to 6 is 4. It lives outside the worlds made per case, as does the material,
  // and just one case changes each.
  float plain = 2;
  const std::vector<KindCase> cases = {
      {"float by getter and setter",
       [&](TweenSystem& t, Object&) {
         return t.Float([&] { return plain; }, [&](float v) { plain = v; }, 6, 1);
       },
       [&](Object&) { return glm::vec4(plain); }, glm::vec4(4), glm::vec4(6)},
      {"world position under a moved parent",
       [](TweenSystem& t, Object& o) {
         // The subject sits at its parent's origin, so its world position starts at (10, 0, 0) and
         // only y has to move. Writing the target as a local position would land somewhere else.
         return t.Position(o.GetTransform(), {10, 2, 0}, 1);
       },
       [](Object& o) { return glm::vec4(o.GetTransform().Position(), 0); }, glm::vec4(10, 1, 0, 0),
       glm::vec4(10, 2, 0, 0)},
      {"local position",
       [](TweenSystem& t, Object& o) {
         return t.LocalPosition(o.GetTransform(), {0, 4, 0}, 1);
       },
       [](Object& o) { return glm::vec4(o.GetTransform().LocalPosition(), 0); },
       glm::vec4(0, 2, 0, 0), glm::vec4(0, 4, 0, 0)},
      {"local scale",
       [](TweenSystem& t, Object& o) {
         // Scale starts at 1 on each axis, so half way to (3, 1, 2) is (2, 1, 1.5).
         return t.LocalScale(o.GetTransform(), {3, 1, 2}, 1);
       },
       [](Object& o) { return glm::vec4(o.GetTransform().LocalScale(), 0); },
       glm::vec4(2, 1, 1.5f, 0), glm::vec4(3, 1, 2, 0)},
      {"local rotation to Euler degrees",
       [](TweenSystem& t, Object& o) {
         return t.LocalRotation(o.GetTransform(), {90, 0, 0}, 1);
       },
       [](Object& o) {
         return glm::vec4(AngleBetween(o.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)));
       },
       glm::vec4(45), glm::vec4(90)},
      {"world rotation to a quaternion",
       [](TweenSystem& t, Object& o) {
         // Turning from 30 to 120 degrees about y passes 75 half way, which is 45 from the start,
         // and ends 90 away from it.
         return t.Rotation(o.GetTransform(),
                           glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 1, 0)), 1);
       },
       [](Object& o) {
         // The parent is turned 30 degrees about y, so the world rotation starts there.
         return glm::vec4(AngleBetween(o.GetTransform().Rotation(),
                                       glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0))));
       },
       glm::vec4(45), glm::vec4(90)},
      {"material colour",
       [&](TweenSystem& t, Object&) {
         // The colour starts as opaque black, so alpha falls from 1 to 0.5 while red rises to 0.5.
         return t.Tint(material, {1, 0.5f, 0, 0}, 1);
       },
       [&](Object&) { return material.GetColor().ToVec4(); }, glm::vec4(0.5f, 0.25f, 0, 0.5f),
       glm::vec4(1, 0.5f, 0, 0)},
      {"image colour",
       [](TweenSystem& t, Object& o) {
         return t.Tint(*o.AddComponent<FakeImage>(), {0, 0, 0, 0}, 1);
       },
       [](Object& o) { return o.GetComponent<FakeImage>()->color.ToVec4(); }, glm::vec4(0.5f),
       glm::vec4(0)},
      {"canvas group opacity",
       [](TweenSystem& t, Object& o) {
         return t.Opacity(*o.AddComponent<FakeCanvasGroup>(), 0, 1);
       },
       [](Object& o) { return glm::vec4(o.GetComponent<FakeCanvasGroup>()->alpha); },
       glm::vec4(0.5f), glm::vec4(0)},
      {"anchored position",
       [](TweenSystem& t, Object& o) {
         return t.AnchoredPosition(*o.AddComponent<FakeRect>(), {100, -50, 0}, 1);
       },
       [](Object& o) { return glm::vec4(o.GetComponent<FakeRect>()->position, 0); },
       glm::vec4(50, -25, 0, 0), glm::vec4(100, -50, 0, 0)},
      {"slider value",
       [](TweenSystem& t, Object& o) { return t.SliderValue(*o.AddComponent<FakeSlider>(), 1, 1); },
       [](Object& o) { return glm::vec4(o.GetComponent<FakeSlider>()->value); }, glm::vec4(0.5f),
       glm::vec4(1)},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    Object* parent = w->CreateObject("Parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    // The moved and turned parent makes local and world values differ, so a kind that mixed up the
    // two would miss its expected numbers.
    parent->GetTransform().SetLocalEulerAngles({0, 30, 0});
    Object* o = w->CreateObject("Subject", &parent->GetTransform());
    auto& tweens = w->System<TweenSystem>();
    int completions = 0;
    Tween t = c.make(tweens, *o).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    tweens.Update(0.5f, 0.5f);
    glm::vec4 half = c.read(*o);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(half[i], c.half[i], 1e-3f) << i;
    EXPECT_TRUE(t.IsActive());
    // Brings the time to exactly one second. The last value, the completion callback and the end
    // of the tween must all come from this same update.
    tweens.Update(0.5f, 0.5f);
    glm::vec4 end = c.read(*o);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(end[i], c.end[i], 1e-3f) << i;
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST(TweenTest, LocalJumpHopsAndLandsOnTarget) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  Object* o = w->CreateObject("Bottle");
  // Two hops of height 2 in one second: each lasts 0.5, with peaks at 0.25 and 0.75 and landings
  // at 0.5 and 1. Meanwhile x moves evenly, one unit per quarter second.
  tweens.LocalJump(o->GetTransform(), {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
  struct {
    float dt;
    glm::vec3 at;
  } steps[] = {{0.25f, {1, 2, 0}}, {0.25f, {2, 0, 0}}, {0.25f, {3, 2, 0}}, {0.25f, {4, 0, 0}}};
  for (auto s : steps) {
    tweens.Update(s.dt, s.dt);
    glm::vec3 p = o->GetTransform().LocalPosition();
    EXPECT_NEAR(glm::distance(p, s.at), 0, 1e-4f) << p.x << "," << p.y;
  }
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenTest, StartsFromTheValueAtItsStartAfterTheDelay) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  float v = 0;
  int updates = 0;
  Tween t = tweens.Float([&] { return v; }, [&](float x) { v = x; }, 10, 1)
                .SetEase(Ease::Linear)
                .SetDelay(0.5f)
                .OnUpdate([&] { ++updates; });
  // The delay is kept apart and not counted in the duration.
  EXPECT_FLOAT_EQ(t.Duration(), 1);
  EXPECT_FLOAT_EQ(t.Delay(), 0.5f);
  tweens.Update(0.25f, 0.25f);
  EXPECT_EQ(v, 0) << "nothing moves during the delay";
  EXPECT_EQ(updates, 0);
  v = 6;  // changed by someone else before the tween starts
  // Uses up the delay exactly, so the tween starts here and picks up 6 as its start. The next half
  // second then gives 6 + 4 * 0.5 = 8. Both updates count for OnUpdate, the first with no progress
  // yet.
  tweens.Update(0.25f, 0.25f);
  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(v, 8, 1e-4f);
  EXPECT_EQ(updates, 2);
}

TEST(TweenTest, KillLeavesTheValueOrCompletesIt) {
  // Half way, the value is 5. A plain kill leaves it there; a completing kill moves it to 10 and
  // reports completion once.
  struct {
    bool complete;
    float value;
    int completions;
  } cases[] = {{false, 5, 0}, {true, 10, 1}};
  for (auto c : cases) {
    TestWorld w;
    auto& tweens = w->System<TweenSystem>();
    float v = 0;
    int completions = 0;
    Tween t = tweens
                  .Float(
                      0, 10, [&](float x) { v = x; }, 1)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completions; });
    tweens.Update(0.5f, 0.5f);
    t.Kill(c.complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(v, c.value);
    EXPECT_EQ(completions, c.completions) << "completion fires inside Kill(true)";
    tweens.Update(1, 1);
    t.Kill(true);  // a dead handle does nothing
    EXPECT_FLOAT_EQ(v, c.value);
    EXPECT_EQ(completions, c.completions);
  }
}

TEST(TweenTest, KillAllOfATargetSparesOthers) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  Object* a = w->CreateObject("A");
  Object* b = w->CreateObject("B");
  float plain = 0;
  Tween move = tweens.LocalPosition(a->GetTransform(), {1, 0, 0}, 1);
  Tween scale = tweens.LocalScale(a->GetTransform(), {2, 2, 2}, 1);
  // A tween of a plain float has no object of its own, so SetTarget is what lets KillAll find it
  // through a.
  Tween owned = tweens
                    .Float(
                        0, 1, [&](float x) { plain = x; }, 1)
                    .SetTarget(a);
  Tween other = tweens.LocalPosition(b->GetTransform(), {1, 0, 0}, 1);
  tweens.Update(0.1f, 0.1f);
  // The result counts the tweens that were killed. Passing true sends each to its end value first.
  EXPECT_EQ(tweens.KillAll(*a, true), 3);
  EXPECT_FALSE(move.IsActive() || scale.IsActive() || owned.IsActive());
  EXPECT_EQ(a->GetTransform().LocalScale(), glm::vec3(2));
  EXPECT_FLOAT_EQ(plain, 1);
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(tweens.KillAll(*a), 0);
  // Without the second argument nothing is completed, so b stays part of the way to 1.
  EXPECT_EQ(tweens.KillAll(b->GetTransform().GetObject()), 1);
  EXPECT_LT(b->GetTransform().LocalPosition().x, 1) << "killed where it stood";
}

TEST(TweenTest, UnscaledTweensIgnoreTimeScaleZero) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  w->GetTime().SetTimeScale(0);
  float game = 0, ui = 0;
  tweens.Float(
      0, 1, [&](float x) { game = x; }, 0.5f);
  Tween t = tweens
                .Float(
                    0, 1, [&](float x) { ui = x; }, 0.5f)
                .SetUnscaledTime();
  // This is past the 0.5 second duration, so the unscaled tween finishes, while the other has seen
  // no time at all.
  w.StepSeconds(0.6);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(ui, 1);
  EXPECT_FALSE(t.IsActive());
  w->GetTime().SetTimeScale(2);
  // At double speed a quarter second is half a second of game time, just the duration of the
  // waiting tween.
  w.StepSeconds(0.25);
  EXPECT_FLOAT_EQ(game, 1) << "game time runs twice as fast";
}

TEST(TweenTest, CompletionIsReportedFromTheUpdateNeverWhileBuilding) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  // Zero durations need no time to pass, so even with game time stopped each tween finishes in the
  // first update that sees it.
  w->GetTime().SetTimeScale(0);
  std::vector<std::string> log;
  tweens
      .Float(
          0, 1, [&](float) { log.push_back("zero set"); }, 0)
      .OnComplete([&] {
        log.push_back("zero done");
        // Made during the update: it waits for the next one.
        tweens
            .Float(
                0, 1, [](float) {}, 0)
            .OnComplete([&] { log.push_back("second done"); });
      });
  EXPECT_TRUE(log.empty());
  w.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"zero set", "zero done"}));
  w.Step();
  EXPECT_EQ(log.back(), "second done");
}

TEST(TweenTest, DestroyedTargetStopsQuietly) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  Object* o = w->CreateObject("Gone");
  // The counters live outside the objects, so they can still be read once the components are gone.
  int imageWrites = 0, groupWrites = 0, setterCalls = 0, callbacks = 0;
  auto* image = o->AddComponent<FakeImage>();
  image->writes = &imageWrites;
  Object* keeper = w->CreateObject("Keeper");
  auto* group = keeper->AddComponent<FakeCanvasGroup>();
  group->writes = &groupWrites;
  std::vector<Tween> handles = {
      tweens.LocalPosition(o->GetTransform(), {5, 0, 0}, 1).OnUpdate([&] { ++callbacks; }),
      tweens.Tint(*image, {0, 0, 0, 0}, 1).OnComplete([&] { ++callbacks; }),
      tweens
          .Float(
              0, 1, [&](float) { ++setterCalls; }, 1)
          .SetTarget(o),
      tweens.Opacity(*group, 0, 1).OnUpdate([&] { ++callbacks; }),
  };
  w.Step();
  w->Destroy(o);
  w->Destroy(group);  // only the component; its object stays
  w.Step();           // destruction takes effect at the end of this frame
  // Writes up to the destruction are allowed, so the counts are taken after that frame and must
  // not change from here on.
  const int before[] = {imageWrites, groupWrites, setterCalls, callbacks};
  // Twice the length of each tween, so one that survived would have written or completed by now.
  w.StepSeconds(2);
  const int after[] = {imageWrites, groupWrites, setterCalls, callbacks};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(before[i], after[i]) << i;
  for (const Tween& t : handles) EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenTest, OldHandlesNeverReachATweenThatReusedTheirSlot) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  float v = 0;
  Tween old = tweens.Float(
      0, 1, [](float) {}, 0);
  w.Step();
  ASSERT_FALSE(old.IsActive());
  // Taken after the first tween has ended and before the next is made, so an unchanged size shows
  // that no new slot was needed.
  const size_t pool = tweens.PoolSize();
  Tween fresh = tweens
                    .Float(
                        0, 1, [&](float x) { v = x; }, 1)
                    .SetEase(Ease::Linear);
  EXPECT_EQ(tweens.PoolSize(), pool) << "the finished slot is reused";
  // The old handle points at a slot that now holds another tween. This kill would end the new one
  // if the handle did not notice the change.
  old.Kill(true);
  old.SetDelay(5).SetEase(Ease::InBack).OnComplete([] { FAIL(); });
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  // Half way in value after half the time shows that neither the delay of 5 nor the InBack easing
  // set through the old handle reached this tween.
  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_FALSE(Tween().IsActive()) << "a default handle is inactive";
}

TEST(TweenTest, PausedTweensHoldTheirTime) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  float v = 0;
  Tween t = tweens
                .Float(
                    0, 1, [&](float x) { v = x; }, 1)
                .SetEase(Ease::Linear);
  tweens.Update(0.25f, 0.25f);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // Far longer than the tween itself, yet the value must hold at 0.25, since paused time is not
  // made up for later.
  tweens.Update(5, 5);
  EXPECT_FLOAT_EQ(v, 0.25f);
  t.Play();
  // Continues from 0.25 of its time, so another quarter second gives 0.5.
  tweens.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_TRUE(t.IsPlaying());
}

}  // namespace
