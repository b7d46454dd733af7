/*
 * Builds sequences of tweens and callbacks on a TweenSystem, advances time by chosen amounts and
 * checks values, callback order and which handles are still active. Tests fetch the system from a
 * TestWorld and move time either with Update, giving it the same delta twice, or by stepping the
 * whole world when time scale or destruction matters. Animated floats and logs are locals captured
 * by reference, so they must stay alive through every update that can still write to them. Step
 * sizes are picked so that the expected values can be worked out by hand from the timeline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Ease;
using engine::Sequence;
using engine::Tween;
using engine::TweenSystem;
using testing_support::TestWorld;
using Log = std::vector<std::string>;

// The getter is read when the tween starts playing, not here, so a value changed in between
// becomes the start. With linear easing the result follows time directly: from 0 to 1 over one
// second gives 0.25 after 0.25 seconds. Both lambdas hold a reference to v, which must outlive the
// tween.
Tween Linear(TweenSystem& t, float& v, float to, float duration) {
  return t.Float([&v] { return v; }, [&v](float x) { v = x; }, to, duration).SetEase(Ease::Linear);
}

TEST(SequenceTest, AppendJoinInsertAndIntervalsPlaceItemsOnTheTimeline) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  float a = 0, b = 0, c = 0, d = 0;
  int done = 0;
  // a: [0, 1]; b joins a: [0, 0.5]; interval to 1.5; c: [1.5, 2.5]; d inserted: [0.25, 0.75].
  Sequence s = tweens.CreateSequence()
                   .Append(Linear(tweens, a, 1, 1))
                   .Join(Linear(tweens, b, 1, 0.5f))
                   .AppendInterval(0.5f)
                   .Append(Linear(tweens, c, 1, 1))
                   .Insert(0.25f, Linear(tweens, d, 1, 0.5f))
                   .OnComplete([&] { ++done; });
  // The duration is the latest end of the items: c ends at 2.5, while the inserted d ends at 0.75
  // and extends nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  EXPECT_EQ(tweens.ActiveCount(), 1u) << "nested tweens belong to the sequence";
  // Each row is a time step and the values expected after it. The playhead stands at 0.25, 0.5,
  // 1.25, 1.75 and 2.75, so the last step overshoots the end at 2.5 and the values must stop at
  // their targets.
  struct {
    float dt;
    float a, b, c, d;
  } steps[] = {
      {0.25f, 0.25f, 0.5f, 0, 0},
      {0.25f, 0.5f, 1, 0, 0.5f},
      {0.75f, 1, 1, 0, 1},
      {0.5f, 1, 1, 0.25f + 0.75f * 0.25f, 1},  // c starts from the 0.25 set below
      {1.0f, 1, 1, 1, 1},
  };
  int row = 0;
  for (auto st : steps) {
    SCOPED_TRACE(row++);
    // The trace above has already raised row, so 4 means the fourth step, the one that crosses 1.5
    // where c begins. c then plays for 0.25 seconds from 0.25 towards 1, which gives 0.4375.
    if (row == 4) c = 0.25f;  // before c starts, someone moves the value
    tweens.Update(st.dt, st.dt);
    EXPECT_NEAR(a, st.a, 1e-4f);
    EXPECT_NEAR(b, st.b, 1e-4f);
    EXPECT_NEAR(c, st.c, 1e-4f);
    EXPECT_NEAR(d, st.d, 1e-4f);
  }
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST(SequenceTest, OneHugeStepFiresEveryCallbackOnceInTimeOrder) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  float a = 0, b = 0;
  Log log;
  // The label is captured by value because the parameter is gone once note returns; the log is
  // shared by reference.
  auto note = [&](std::string what) { return [&log, what] { log.push_back(what); }; };
  // The callback sits at 0.1 on the inner timeline. Inserted at 0.2 below, it is due at 0.3 on the
  // outer one.
  Sequence inner = tweens.CreateSequence().InsertCallback(0.1f, note("inner 0.3"));
  Sequence s = tweens.CreateSequence();
  s.Append(Linear(tweens, a, 1, 1).OnComplete(note("a done")))
      .AppendCallback(note("at 1"))
      .Append(Linear(tweens, b, 1, 1).OnComplete(note("b done")))
      .InsertCallback(0.5f, [&] { log.push_back("at 0.5, a=" + std::to_string(a).substr(0, 4)); })
      .InsertCallback(1.5f, [&] { log.push_back("at 1.5, b=" + std::to_string(b).substr(0, 4)); })
      .InsertCallback(0, note("at 0"))
      .Insert(0.2f, inner)
      .OnComplete(note("sequence done"));
  // One step covers the whole two-second timeline, yet each callback must see the values of its
  // own moment: a is half way at 0.5, and b, which starts at 1, is half way at 1.5. "a done" and
  // "at 1" are due at the same time, and the tween's completion comes first.
  tweens.Update(30, 30);
  const Log expected = {"at 0", "inner 0.3",      "at 0.5, a=0.50", "a done",
                        "at 1", "at 1.5, b=0.50", "b done",         "sequence done"};
  EXPECT_EQ(log, expected);
  // A finished sequence must not fire anything again, however much time passes.
  tweens.Update(30, 30);
  EXPECT_EQ(log.size(), expected.size());
}

TEST(SequenceTest, CallbacksFireWhenThePlayheadReachesThem) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  Log log;
  tweens.CreateSequence()
      .InsertCallback(0.5f, [&] { log.push_back("0.5"); })
      .InsertCallback(0.5f, [&] { log.push_back("0.5 second"); })
      .InsertCallback(1, [&] { log.push_back("1"); });
  // The playhead goes to 0.49, 0.51 and 1.01. Staying 0.01 away from the callback times keeps
  // float rounding from deciding the outcome.
  tweens.Update(0.49f, 0.49f);
  EXPECT_TRUE(log.empty());
  tweens.Update(0.02f, 0.02f);
  EXPECT_EQ(log, (Log{"0.5", "0.5 second"})) << "equal times keep their insertion order";
  tweens.Update(0.5f, 0.5f);
  EXPECT_EQ(log.back(), "1");
}

TEST(SequenceTest, EmptySequenceCompletesOnTheNextUpdate) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  // With no game time passing, completion can only come from an update having run, not from
  // elapsed time.
  w->GetTime().SetTimeScale(0);
  Log log;
  Sequence s = tweens.CreateSequence().OnComplete([&] {
    log.push_back("first");
    // This sequence is empty as well, but it is created while an update is running, so it has to
    // wait for the following step instead of completing in the same one.
    tweens.CreateSequence().OnComplete([&] { log.push_back("built in a callback"); });
  });
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(s.IsActive());
  w.Step();
  EXPECT_EQ(log, (Log{"first"}));
  w.Step();
  EXPECT_EQ(log, (Log{"first", "built in a callback"}));
}

TEST(SequenceTest, KillStopsNestedItemsOrPlaysThemToTheEnd) {
  // Killing at 0.5 leaves a half way and b unstarted. With complete set, the rest is played out,
  // so both reach 1 and the remaining callbacks run in timeline order.
  struct {
    bool complete;
    Log log;
    float a, b;
  } cases[] = {
      {false, {}, 0.5f, 0},
      {true, {"a done", "at 1", "b done", "done"}, 1, 1},
  };
  for (auto& c : cases) {
    TestWorld w;
    auto& tweens = w->System<TweenSystem>();
    float a = 0, b = 0;
    Log log;
    Tween ta = Linear(tweens, a, 1, 1).OnComplete([&] { log.push_back("a done"); });
    Tween tb = Linear(tweens, b, 1, 1).OnComplete([&] { log.push_back("b done"); });
    Sequence s = tweens.CreateSequence()
                     .Append(ta)
                     .AppendCallback([&] { log.push_back("at 1"); })
                     .Append(tb)
                     .OnComplete([&] { log.push_back("done"); });
    tweens.Update(0.5f, 0.5f);
    ta.Kill(true);  // nested: the sequence owns it
    EXPECT_TRUE(ta.IsActive());
    // The log is compared right after this call, with no update in between, so the remaining
    // callbacks have to run inside Kill itself.
    s.Kill(c.complete);
    EXPECT_EQ(log, c.log);
    EXPECT_FLOAT_EQ(a, c.a);
    EXPECT_FLOAT_EQ(b, c.b);
    EXPECT_FALSE(s.IsActive() || ta.IsActive() || tb.IsActive());
    tweens.Update(5, 5);
    EXPECT_EQ(log, c.log);
    EXPECT_FLOAT_EQ(a, c.a);
  }
}

TEST(SequenceTest, KillFromItsOwnCallback) {
  struct {
    bool complete;
    Log log;
  } cases[] = {{false, {"kill"}}, {true, {"kill", "later", "done"}}};
  for (auto& c : cases) {
    TestWorld w;
    auto& tweens = w->System<TweenSystem>();
    Log log;
    // Created in a statement of its own because the callback below captures s by reference and
    // needs the handle to be initialised.
    Sequence s = tweens.CreateSequence();
    s.InsertCallback(0.5f,
                     [&] {
                       log.push_back("kill");
                       // This runs in the middle of the update that crosses 0.5. With true, the
                       // later callback and the completion still fire, exactly once; with false,
                       // both are dropped.
                       s.Kill(c.complete);
                     })
        .InsertCallback(1, [&] { log.push_back("later"); })
        .OnComplete([&] { log.push_back("done"); });
    tweens.Update(0.6f, 0.6f);
    tweens.Update(1, 1);
    EXPECT_EQ(log, c.log);
    EXPECT_FALSE(s.IsActive());
  }
}

TEST(SequenceTest, NestedSequencesKeepTheirOwnTimeline) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  float x = 0, y = 0;
  // Half a second of waiting plus one of movement makes 1.5 seconds. Appended after the first y
  // tween, inner starts at 1, so x moves only between 1.5 and 2.5.
  Sequence inner = tweens.CreateSequence().AppendInterval(0.5f).Append(Linear(tweens, x, 1, 1));
  Sequence outer = tweens.CreateSequence()
                       .Append(Linear(tweens, y, 1, 1))
                       .Append(inner)
                       .Append(Linear(tweens, y, 3, 1));
  EXPECT_FLOAT_EQ(outer.Duration(), 3.5f);
  // The playhead stands at 1, 2, 2.5, 3 and 3.5. The second y tween starts from the 1 left by the
  // first, so half way through, at 3, y is 1 + 2 * 0.5 = 2.
  struct {
    float dt, x, y;
  } steps[] = {{1, 0, 1}, {1, 0.5f, 1}, {0.5f, 1, 1}, {0.5f, 1, 2}, {0.5f, 1, 3}};
  for (auto st : steps) {
    tweens.Update(st.dt, st.dt);
    EXPECT_NEAR(x, st.x, 1e-4f);
    EXPECT_NEAR(y, st.y, 1e-4f);
  }
  EXPECT_FALSE(inner.IsActive());
}

TEST(SequenceTest, OnlyUnplayedFreeTweensCanBeAdded) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  float v = 0, playing = 0, late = 0;
  Tween running = Linear(tweens, playing, 1, 1);
  // Gives running some played time, which is what makes it unfit for a sequence below.
  tweens.Update(0.1f, 0.1f);
  Tween shared = Linear(tweens, v, 1, 1);
  Sequence first = tweens.CreateSequence().Append(shared).Append(running);
  Sequence second = tweens.CreateSequence().Append(shared);
  EXPECT_FLOAT_EQ(first.Duration(), 1) << "a running tween is not taken";
  EXPECT_FLOAT_EQ(second.Duration(), 0) << "a tween belongs to one sequence";
  // Starts first playing. From here on an append leaves its duration at 1.
  tweens.Update(0.1f, 0.1f);
  first.Append(Linear(tweens, late, 1, 1));
  EXPECT_FLOAT_EQ(first.Duration(), 1) << "a playing sequence is closed";
  first.Append(first);
  EXPECT_FLOAT_EQ(first.Duration(), 1);
}

TEST(SequenceTest, UnscaledSequenceAndDestroyedTarget) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  w->GetTime().SetTimeScale(0);
  engine::Object* owner = w->CreateObject("Owner");
  Log log;
  tweens.CreateSequence()
      .AppendInterval(0.25f)
      .AppendCallback([&] { log.push_back("ui"); })
      .SetUnscaledTime();
  Sequence owned = tweens.CreateSequence()
                       .AppendInterval(0.25f)
                       .AppendCallback([&] { log.push_back("owned"); })
                       .SetUnscaledTime()
                       .SetTarget(owner);
  // The target goes away before the callback at 0.25 is due. The half second stepped next would
  // reach it, so a missing "owned" entry shows that the sequence stopped with its target.
  w->Destroy(owner);
  w.StepSeconds(0.5);
  EXPECT_EQ(log, (Log{"ui"}));
  EXPECT_FALSE(owned.IsActive());
}

}  // namespace

namespace {

TEST(SequenceTest, JumpTurnScaleThenPunchCompletesOnceAtTheEnd) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  engine::Object* bottle = w->CreateObject("Bottle");
  // A separate child takes the scaling, so the jump and the turn of the parent and the two scale
  // tweens do not write to the same transform.
  engine::Object* pivot = w->CreateObject("Pivot", &bottle->GetTransform());
  bottle->GetTransform().SetLocalPosition({3, 0, 0});
  int done = 0;
  engine::Transform& t = bottle->GetTransform();
  Sequence s = tweens.CreateSequence()
                   .Append(tweens.LocalJump(t, {0, 0, 0}, 1, 1, 0.5f))
                   .Join(tweens.LocalRotation(t, glm::vec3(90, 0, 0), 0.5f))
                   .Join(tweens.LocalScale(pivot->GetTransform(), {2, 2, 2}, 0.5f))
                   .Append(tweens.ScalePunch(pivot->GetTransform(), {0.2f, 0.2f, 0.2f}, 0.3f))
                   .OnComplete([&] { ++done; });
  // The jump, turn and scale share the first 0.5 seconds; the punch takes the next 0.3.
  EXPECT_FLOAT_EQ(s.Duration(), 0.8f);
  w.StepSeconds(0.5);
  EXPECT_NEAR(glm::length(t.LocalPosition()), 0, 1e-4f);
  EXPECT_NEAR(t.LocalEulerAngles().x, 90, 1e-2f);
  EXPECT_NEAR(pivot->GetTransform().LocalScale().x, 2, 1e-4f);
  EXPECT_EQ(done, 0);
  w.StepSeconds(0.2);
  EXPECT_EQ(done, 0);
  w.StepSeconds(0.1);
  EXPECT_EQ(done, 1);
  // The punch takes its start when it begins, after the scale tween has reached 2. Had it read the
  // scale while the sequence was being built, it would end at the old one.
  EXPECT_EQ(pivot->GetTransform().LocalScale(), glm::vec3(2)) << "the punch ends where it began";
}

TEST(SequenceTest, ANestedTweenOfADestroyedObjectDropsOutAndTheRestPlays) {
  TestWorld w;
  auto& tweens = w->System<TweenSystem>();
  engine::Object* gone = w->CreateObject("Gone");
  float v = 0;
  Log log;
  tweens.CreateSequence()
      .Append(tweens.LocalPosition(gone->GetTransform(), {1, 0, 0}, 1).OnComplete([&] {
        log.push_back("gone done");
      }))
      .Join(Linear(tweens, v, 1, 1))
      .AppendCallback([&] { log.push_back("after"); });
  // Lets the nested tweens start before the object is destroyed, so the loss happens in mid-play.
  w.Step();
  w->Destroy(gone);
  w.StepSeconds(1.5);
  EXPECT_EQ(log, (Log{"after"}));
  EXPECT_FLOAT_EQ(v, 1);
}

}  // namespace
