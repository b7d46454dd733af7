/*
 * Steps a test world frame by frame and checks when the scheduler resumes routines, timed calls
 * and wall-clock waits, and when it drops them. Host supplies coroutines that log each stage they
 * reach, so the log shows how far a routine got after a given number of frames or seconds. Time
 * moves only through the world's Step calls, which makes every wait repeatable. The tests also
 * cover what ends work early: stopping, cancelling, an exception, or the loss of the owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

using engine::Component;
using engine::Routine;

namespace {

class Host : public Component {
  ENGINE_COMPONENT(Host)
 public:
  std::vector<std::string> log;

  Routine Steps() {
    log.push_back("begin");
    co_await engine::NextFrame();
    log.push_back("next");
    co_await engine::WaitSeconds(0.5);
    log.push_back("waited");
  }
  // The coroutine keeps the pointer, not the value, so the flag must outlive the wait.
  Routine Until(bool* flag) {
    co_await engine::WaitUntil([flag] { return *flag; });
    log.push_back("until");
  }
  Routine Unscaled() {
    co_await engine::WaitUnscaledSeconds(0.25);
    log.push_back("unscaled");
  }
  // Waits a frame first, so the exception arises while the scheduler is resuming the routine and
  // not inside StartRoutine.
  Routine Throws() {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
  }
};

// Logs to a vector outside the component, because a Host's own log is gone once the Host is
// destroyed.
Routine ExternalSteps(std::vector<std::string>* log) {
  co_await engine::NextFrame();
  log->push_back("next");
  co_await engine::WaitSeconds(0.5);
  log->push_back("waited");
}

class SchedulerTest : public ::testing::Test {
 protected:
  Host* MakeHost() { return w->CreateObject("Host")->AddComponent<Host>(); }
  testing_support::TestWorld w;
};

TEST_F(SchedulerTest, RoutineRunsToFirstWaitAtOnceThenStepwise) {
  Host* h = MakeHost();
  h->StartRoutine(h->Steps());
  EXPECT_EQ(h->log, (std::vector<std::string>{"begin"}));
  w.Step();
  EXPECT_EQ(h->log.back(), "next");
  // The 0.5 s wait began in the frame that logged "next". After 0.45 s it must still hold, and
  // 0.55 s is enough; the margin on both sides keeps frame rounding out of the result.
  w.StepSeconds(0.45);
  EXPECT_EQ(h->log.back(), "next");
  w.StepSeconds(0.1);
  EXPECT_EQ(h->log.back(), "waited");
  EXPECT_EQ(w->GetScheduler().RoutineCount(), 0u);
}

TEST_F(SchedulerTest, GameTimeWaitsFollowTimeScaleUnscaledDoNot) {
  Host* h = MakeHost();
  // With a scale of 0 the 0.5 s below count only as unscaled time: the 0.25 s wait ends, while the
  // 0.1 s call gets no nearer until the scale is 1 again.
  w->GetTime().SetTimeScale(0);
  h->StartRoutine(h->Unscaled());
  bool fired = false;
  h->CallAfter([&] { fired = true; }, 0.1f);
  w.StepSeconds(0.5);
  EXPECT_EQ(h->log, (std::vector<std::string>{"unscaled"}));
  EXPECT_FALSE(fired) << "game time is frozen";
  w->GetTime().SetTimeScale(1);
  w.StepSeconds(0.2);
  EXPECT_TRUE(fired);
}

TEST_F(SchedulerTest, WaitUntilIsCheckedEveryFrame) {
  Host* h = MakeHost();
  bool flag = false;
  h->StartRoutine(h->Until(&flag));
  w.StepFrames(3);
  EXPECT_TRUE(h->log.empty());
  flag = true;
  w.Step();
  EXPECT_EQ(h->log, (std::vector<std::string>{"until"}));
}

TEST_F(SchedulerTest, OwnerLifetimeBoundsRoutinesAndTimers) {
  struct Case {
    const char* what;
    std::function<void(engine::World&, Host&)> act;
    bool routineContinues;
    bool timerFires;
  };
  // Routines depend on their object being active, timers only on the owner still existing, and
  // disabling the component affects neither.
  const Case cases[] = {
      {"destroyed owner drops both", [](engine::World& world, Host& h) { world.Destroy(&h); },
       false, false},
      {"destroyed object drops both",
       [](engine::World& world, Host& h) { world.Destroy(&h.GetObject()); }, false, false},
      {"deactivated object stops routines only",
       [](engine::World&, Host& h) { h.GetObject().SetActive(false); }, false, true},
      {"disabled component keeps both", [](engine::World&, Host& h) { h.SetEnabled(false); }, true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TestWorld local;
    Host* h = local->CreateObject("Host")->AddComponent<Host>();
    std::vector<std::string> log;
    h->StartRoutine(ExternalSteps(&log));
    bool fired = false;
    h->CallAfter([&fired] { fired = true; }, 0.2f);
    // Acts before the first frame, while the routine is at its first wait and the timer still has
    // 0.2 s to go.
    c.act(*local, *h);
    local.StepSeconds(1.0);
    // Destruction takes effect at the end of a frame, so a dropped routine may still log "next";
    // only "waited" shows that it went on.
    EXPECT_EQ(!log.empty() && log.back() == "waited", c.routineContinues);
    EXPECT_EQ(fired, c.timerFires);
  }
}

TEST_F(SchedulerTest, StopByHandleAndRoutineOnInactiveObjectNeverStarts) {
  Host* h = MakeHost();
  auto handle = h->StartRoutine(h->Steps());
  EXPECT_TRUE(w->GetScheduler().IsRunning(handle));
  h->StopRoutine(handle);
  EXPECT_FALSE(w->GetScheduler().IsRunning(handle));
  w.StepSeconds(1);
  EXPECT_EQ(h->log, (std::vector<std::string>{"begin"}));

  h->GetObject().SetActive(false);
  // An inactive object gets an empty handle back, and the body doesn't run even to its first wait:
  // the log keeps its single "begin".
  EXPECT_FALSE(h->StartRoutine(h->Steps()));
  EXPECT_EQ(h->log.size(), 1u);
}

TEST_F(SchedulerTest, TimedCallsRunInTimeOrderAndCancel) {
  Host* h = MakeHost();
  std::vector<int> order;
  // The latest call is registered first, so running in order of registration would give 3 before
  // 1.
  h->CallAfter([&] { order.push_back(3); }, 0.3f);
  h->CallAfter([&] { order.push_back(1); }, 0.1f);
  auto cancelled = h->CallAfter([&] { order.push_back(99); }, 0.2f);
  h->CallAfter([&] { order.push_back(2); }, 0.2f);
  h->CancelCall(cancelled);
  w.Step(0.33f);  // one big frame passes all of them
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerTest, WallClockWaitsRunAfterLateUpdateUnlessCancelled) {
  Host* h = MakeHost();
  engine::CancellationTokenSource keep, cancel;
  std::vector<std::string> log;
  w->GetScheduler().WaitWallClock(*h, 0.5, keep.Token(), [&] { log.push_back("kept"); });
  w->GetScheduler().WaitWallClock(*h, 0.5, cancel.Token(), [&] { log.push_back("cancelled"); });
  w->GetTime().SetTimeScale(0);  // wall time does not care
  w.StepSeconds(0.3);
  // At 0.3 s neither wait of 0.5 s is due. This kind of wait drops its callback on cancellation,
  // so after 0.6 s only the other one has run.
  cancel.Cancel();
  w.StepSeconds(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
}

// A wait that ends on cancellation resumes once, at the wall-clock step of the next frame,
// told it was cancelled; an uncancelled one ends on time; neither outlives its owner.
TEST_F(SchedulerTest, CancellableWallClockWaitsEndEarlyOnceWhenCancelled) {
  Host* h = MakeHost();
  engine::CancellationTokenSource keep, cancel, orphan;
  std::vector<std::string> log;
  auto& s = w->GetScheduler();
  s.WaitWallClockOrCancel(*h, 0.5, keep.Token(),
                          [&](bool c) { log.push_back(c ? "keep cancelled" : "keep ended"); });
  s.WaitWallClockOrCancel(*h, 0.5, cancel.Token(),
                          [&](bool c) { log.push_back(c ? "cancelled" : "ended"); });
  w.StepSeconds(0.1);
  cancel.Cancel();
  EXPECT_TRUE(log.empty()) << "resumed by the frame loop, not inside Cancel";
  w.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"cancelled"}));
  // A second Cancel must not resume the wait again; the log checked below still holds "cancelled"
  // once.
  cancel.Cancel();
  w.StepSeconds(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"cancelled", "keep ended"}));

  Host* gone = MakeHost();
  s.WaitWallClockOrCancel(*gone, 0.1, orphan.Token(), [&](bool) { log.push_back("orphan"); });
  w->Destroy(&gone->GetObject());
  w.Step();  // destruction takes effect at the end of the frame
  // The owner is already gone, so neither the cancellation nor the 0.1 s running out may call
  // back.
  orphan.Cancel();
  w.StepSeconds(0.3);
  EXPECT_EQ(log.size(), 2u) << "no continuation once the owner is gone";
}

TEST_F(SchedulerTest, RoutineErrorStopsOnlyThatRoutine) {
  testing_support::LogCapture capture;
  Host* h = MakeHost();
  h->StartRoutine(h->Throws());
  // Started after the failing routine, so it also shows that the scheduler carries on with the
  // rest in the frame where the exception is thrown.
  h->StartRoutine(h->Steps());
  w.StepSeconds(1);
  EXPECT_EQ(h->log.back(), "waited");
  ASSERT_EQ(capture.lines.size(), 1u);
  // The failed routine is removed just like the finished one, and its error is logged once.
  EXPECT_EQ(w->GetScheduler().RoutineCount(), 0u);
}

}  // namespace
