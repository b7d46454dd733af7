/*
 * Tests the two limits of a level, a move count and a countdown, along with the cheat switch that
 * suspends them. The fixture puts both trackers and the switch on one object, gives the trackers
 * the same recording display and counts their out-of-limit events. A test starts a level with
 * InitForLevel, reports moves or steps time, and then reads what is left, the events and what the
 * display was told.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/cheats/EzCheats.h"
#include "game/gameplay/GameTimer.h"
#include "game/gameplay/MovesTracker.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

using game::GameTimer;
using game::MovesTracker;

namespace {

// A display that records what the tracker asks of it; its bonus animation ends when the
// test says so.
struct RecordingDisplay : game::MovesTrackerDisplay, game::GameTimerDisplay {
  // Both trackers write to this one list in call order. Time updates and the unlimited flag stay
  // out of it, which keeps the expected sequences short.
  std::vector<std::string> calls;
  // Callback of the latest bonus. A test calls it to end the animation; a second bonus would
  // replace the first.
  std::function<void()> pendingBonus;
  bool unlimitedShown = false;
  void Initialize(int amount) override { calls.push_back("init " + std::to_string(amount)); }
  void UpdateVisibility(bool visible) override { calls.push_back(visible ? "shown" : "hidden"); }
  void UpdateUnlimitedMoves(bool unlimited) override { unlimitedShown = unlimited; }
  void UpdateMovesLeft(int left, bool) override { calls.push_back("left " + std::to_string(left)); }
  void UpdateTimeLeft(float) override {}
  void BounceOnNoMoves() override { calls.push_back("bounce"); }
  void BounceOnNoTime() override { calls.push_back("bounce"); }
  void BoostMoves(int extra, std::function<void()> done) override { pendingBonus = done; }
  void BoostTime(int extra, std::function<void()> done) override { pendingBonus = done; }
};

struct Trackers {
  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings{w.assets.get()};
  MovesTracker* moves = nullptr;
  GameTimer* timer = nullptr;
  game::EzCheats* cheats = nullptr;
  RecordingDisplay display;
  int outOfMoves = 0, outOfTime = 0;

  Trackers() {
    engine::Object* o = w->CreateObject("Trackers");
    cheats = o->AddComponent<game::EzCheats>();
    moves = o->AddComponent<MovesTracker>();
    timer = o->AddComponent<GameTimer>();
    moves->SetDisplay(&display);
    timer->SetDisplay(&display);
    // The handlers capture this, so a Trackers object has to stay where it was built.
    moves->NoMovesLeftEvent.Subscribe([this] { ++outOfMoves; });
    timer->NoTimeLeftEvent.Subscribe([this] { ++outOfTime; });
    w.Step();
  }
  void Move(int n = 1) {
    for (int i = 0; i < n; ++i) {
      moves->MoveStarted();
      moves->MoveFinished();
    }
  }
};

}  // namespace

TEST(LimitTrackersTest, OnlyReportedMovesCountAndTheLastOneEndsTheLevelOnce) {
  // With one move and four reports, the first brings the count to 0 and raises the event, and the
  // other three are ignored. With zero moves the first report gives -1, which skips 0, so no event
  // is raised and the count stays there.
  struct Case {
    const char* what;
    int moves;
    bool reachable;
    bool cheat;
    int reported;
    int left;
    int events;
  } cases[] = {
      {"one move left, used", 1, true, false, 1, 0, 1},
      {"further moves do nothing", 1, true, false, 4, 0, 1},
      {"some left", 5, true, false, 3, 2, 0},
      {"zero moves: the first report goes below, then nothing counts", 0, true, false, 3, -1, 0},
      {"unreachable limit", 2, false, false, 5, 2, 0},
      {"cheat switch on", 2, true, true, 5, 2, 0},
  };
  for (const auto& c : cases) {
    Trackers t;
    // Comes before InitForLevel so that the level's own flag is the last one the display gets.
    t.cheats->SetUnlimitedMoves(c.cheat);
    t.moves->InitForLevel(c.moves, true, c.reachable);
    t.Move(c.reported);
    EXPECT_EQ(t.moves->MovesLeft(), c.left) << c.what;
    EXPECT_EQ(t.outOfMoves, c.events) << c.what;
    // A new level shows its own flag alone; the cheat's sign shows when the switch moves.
    EXPECT_EQ(t.display.unlimitedShown, !c.reachable) << c.what;
  }
}

TEST(LimitTrackersTest, TheDisplayIsSetUpByInitForLevelAndAMovesBonusLandsWhenItsAnimationEnds) {
  Trackers t;
  // The arguments are the amount, whether the display is visible and whether the limit is
  // reachable.
  t.moves->InitForLevel(3, false, true);
  EXPECT_EQ(t.display.calls, (std::vector<std::string>{"init 3", "hidden", "left 3"}));
  t.moves->AddMoves();  // the shipped bonus: 5
  EXPECT_EQ(t.moves->MovesLeft(), 3) << "not before the animation ends";
  ASSERT_TRUE(t.display.pendingBonus);
  t.display.pendingBonus();
  EXPECT_EQ(t.moves->MovesLeft(), 8);
}

TEST(LimitTrackersTest, TheTimerCountsGameTimeToZeroOnceAndFreezesWhileUnlimited) {
  Trackers t;
  t.w.StepSeconds(1);
  // The clock stands at 0 here without having run down, so no event may be raised.
  EXPECT_EQ(t.timer->SecondsLeft(), 0) << "stopped until a level uses it";
  EXPECT_EQ(t.outOfTime, 0);

  t.timer->InitForLevel(3, true, true);
  t.w.StepSeconds(1);
  EXPECT_NEAR(t.timer->SecondsLeft(), 2, 0.05);
  t.cheats->SetUnlimitedMoves(true);
  EXPECT_TRUE(t.display.unlimitedShown);
  t.w.StepSeconds(5);
  EXPECT_NEAR(t.timer->SecondsLeft(), 2, 0.05) << "frozen by the cheat switch";
  t.cheats->SetUnlimitedMoves(false);
  t.w->GetTime().SetTimeScale(0.5f);
  // Two seconds at half speed take one second off the clock.
  t.w.StepSeconds(2);
  EXPECT_NEAR(t.timer->SecondsLeft(), 1, 0.05) << "game time follows the time scale";
  t.w->GetTime().SetTimeScale(1);
  // Runs two seconds past the end, to show that the clock stops at exactly 0 and the event is
  // raised once.
  t.w.StepSeconds(3);
  EXPECT_EQ(t.timer->SecondsLeft(), 0);
  EXPECT_EQ(t.outOfTime, 1);
  EXPECT_EQ(t.display.calls.back(), "bounce");

  // InitForLevel also restarts a timer that has run out, back at the full 3 seconds.
  t.timer->InitForLevel(3, true, false);
  t.w.StepSeconds(5);
  EXPECT_EQ(t.timer->SecondsLeft(), 3) << "an unreachable limit never runs";
  t.timer->InitForLevel(3, true, true);
  t.timer->StopTimer();
  t.w.StepSeconds(5);
  EXPECT_EQ(t.timer->SecondsLeft(), 3) << "stopped by a win";
}

TEST(LimitTrackersTest, ATimeBonusSlowerThanTheClockStillLoses) {
  Trackers t;
  t.timer->InitForLevel(2, true, true);
  t.timer->AddTime();  // its animation runs past the end of the clock
  t.w.StepSeconds(2.5);
  EXPECT_EQ(t.outOfTime, 1);
  // The clock is at 0 by now, so the 30 seconds are the bonus alone.
  t.display.pendingBonus();
  EXPECT_EQ(t.timer->SecondsLeft(), 30) << "the shipped bonus lands after the loss";
}
