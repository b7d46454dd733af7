/*
 * Checks the move counter and the level clock against the shipped head-up display, from
 * InitForLevel to the events that report a lost level. Trackers wires both to the display and
 * counts their events; Move reports moves, while stepping the world runs the clock. An unreachable
 * limit or the unlimited-moves switch holds a count where it is. A bonus is added only when its
 * pop-up's animation ends, which the tests trigger themselves through EndPopUp.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/DebugSwitches.h"
#include "game/debug/EzCheats.h"
#include "game/flow/GameTimer.h"
#include "game/flow/MovesTracker.h"
#include "game/ui/BoostedMoves.h"
#include "game/ui/BoostedTime.h"
#include "game/ui/UIMovesTracker.h"
#include "game/ui/UITimer.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/game/flow/UIFixtures.h"
#include "tests/support/TestWorld.h"

using game::GameTimer;
using game::MovesTracker;

namespace {

// The trackers wired to the shipped head-up display, as the game scene wires them.
struct Trackers {
  testing_support::TestWorld w;
  // Built from the world's assets, so it has to stay below w.
  game_testing::ScopedSettingsStore settings{w.assets.get()};
  MovesTracker* moves = nullptr;
  GameTimer* timer = nullptr;
  game::EzCheats* cheats = nullptr;
  game::UIMovesTracker* movesCounter = nullptr;
  game::UITimer* clock = nullptr;
  int outOfMoves = 0, outOfTime = 0;

  Trackers() {
    using ui_testing::Component;
    // The HUD template gets the id "hud", which lets the trackers refer to parts inside it as
    // hud/movesCounter and hud/timer. The timer's display field is also called _uiMovesTracker,
    // although it points at the clock.
    engine::Object* o = board_testing::Build(
        *w, {{"name", "Trackers"},
             {"components",
              {Component("EzCheats"),
               Component("MovesTracker", {{"_uiMovesTracker", "hud/movesCounter"}}),
               Component("GameTimer", {{"_uiMovesTracker", "hud/timer"}})}},
             {"children", {{{"template", "Templates/UI/HUD"}, {"id", "hud"}}}}});
    cheats = o->GetComponent<game::EzCheats>();
    moves = o->GetComponent<MovesTracker>();
    timer = o->GetComponent<GameTimer>();
    movesCounter = o->GetComponentInChildren<game::UIMovesTracker>(true);
    clock = o->GetComponentInChildren<game::UITimer>(true);
    // Both handlers capture this, so a Trackers must stay where it was built and not be copied or
    // moved.
    moves->NoMovesLeftEvent.Subscribe([this] { ++outOfMoves; });
    timer->NoTimeLeftEvent.Subscribe([this] { ++outOfTime; });
    w.Step();
  }
  // Reports whole moves, a start followed by its finish, so the tests do not depend on which of
  // the two lowers the count.
  void Move(int n = 1) {
    for (int i = 0; i < n; ++i) {
      moves->MoveStarted();
      moves->MoveFinished();
    }
  }
  std::string MovesShown() const { return movesCounter->MovesLeft()->Value(); }
  // Ends the animation of the bonus pop-up on screen; false when none is shown.
  template <class PopUp>
  bool EndPopUp() {
    auto* popUp = w->FindObjectOfType<PopUp>(true);
    if (!popUp) return false;
    // Called directly instead of waiting for the clip, so a test decides exactly when the bonus
    // lands.
    popUp->OnAnimationComplete();
    return true;
  }
};

}  // namespace

// The event belongs to the step from 1 to 0. A level that starts at 0 goes to -1 on its first
// report, misses that step and raises no event, and later reports leave it at -1.
TEST(LimitTrackersTest, OnlyReportedMovesCountAndTheLastOneEndsTheLevelOnce) {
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
    // Set before InitForLevel, so the switch does not move after the level has set up its display,
    // and the sign checked below depends on the reachable flag alone.
    t.w->System<game::DebugSwitches>().SetUnlimitedMoves(c.cheat);
    // The arguments are the limit, whether the display is shown, and whether the limit can be
    // reached.
    t.moves->InitForLevel(c.moves, true, c.reachable);
    t.Move(c.reported);
    EXPECT_EQ(t.moves->MovesLeft(), c.left) << c.what;
    EXPECT_EQ(t.outOfMoves, c.events) << c.what;
    // A new level shows its own flag alone; the cheat's sign shows when the switch moves.
    EXPECT_EQ(t.movesCounter->UnlimitedMovesActive(), !c.reachable) << c.what;
  }
}

TEST(LimitTrackersTest, TheDisplayIsSetUpByInitForLevelAndAMovesBonusLandsWhenItsAnimationEnds) {
  Trackers t;
  t.moves->InitForLevel(3, false, true);
  EXPECT_EQ(t.MovesShown(), "3");
  EXPECT_EQ(t.movesCounter->ContentHolder()->Alpha(), 0) << "the level hides its counter";
  // A second call on the same tracker replaces both the count and the visibility left by the
  // first.
  t.moves->InitForLevel(4, true, true);
  EXPECT_EQ(t.MovesShown(), "4");
  EXPECT_EQ(t.movesCounter->ContentHolder()->Alpha(), 1);
  t.moves->AddMoves();  // the shipped bonus: 5
  t.w.Step();
  EXPECT_EQ(t.moves->MovesLeft(), 4) << "not before the animation ends";
  // The checks below mean nothing without a pop-up, so the test stops here if there is none. The
  // bonus then gives 4 + 5 = 9.
  ASSERT_TRUE(t.EndPopUp<game::BoostedMoves>());
  EXPECT_EQ(t.moves->MovesLeft(), 9);
  EXPECT_EQ(t.MovesShown(), "9");
  t.w.Step();
  EXPECT_FALSE(t.w->FindObjectOfType<game::BoostedMoves>(true)) << "the pop-up removes itself";
}

TEST(LimitTrackersTest, TheTimerCountsGameTimeToZeroOnceAndFreezesWhileUnlimited) {
  Trackers t;
  // Reading 0 is not a loss in itself: the clock has not been started, so no event may come.
  t.w.StepSeconds(1);
  EXPECT_EQ(t.timer->SecondsLeft(), 0) << "stopped until a level uses it";
  EXPECT_EQ(t.outOfTime, 0);

  t.timer->InitForLevel(3, true, true);
  t.w.StepSeconds(1);
  // Time passes in whole frames, so a running clock is compared with a small tolerance; a stopped
  // one is compared exactly.
  EXPECT_NEAR(t.timer->SecondsLeft(), 2, 0.05);
  // The switch is named after moves but freezes the clock as well.
  t.w->System<game::DebugSwitches>().SetUnlimitedMoves(true);
  EXPECT_TRUE(t.clock->UnlimitedTimeActive());
  t.w.StepSeconds(5);
  EXPECT_NEAR(t.timer->SecondsLeft(), 2, 0.05) << "frozen by the cheat switch";
  t.w->System<game::DebugSwitches>().SetUnlimitedMoves(false);
  t.w->GetTime().SetTimeScale(0.5f);
  // StepSeconds is not scaled, so 2 seconds at half speed take 1 game second off and leave 1.
  t.w.StepSeconds(2);
  EXPECT_NEAR(t.timer->SecondsLeft(), 1, 0.05) << "game time follows the time scale";
  t.w->GetTime().SetTimeScale(1);
  // Runs slightly past the last second, so the exact 0 below shows that the clock stops there and
  // does not go negative.
  t.w.StepSeconds(1.1);
  EXPECT_EQ(t.timer->SecondsLeft(), 0);
  EXPECT_EQ(t.outOfTime, 1);
  EXPECT_NE(t.clock->TimeLeftHolder()->GetTransform().LocalScale(), glm::vec3(1))
      << "the clock bounces on the loss";
  t.w.StepSeconds(2);
  EXPECT_EQ(t.outOfTime, 1);

  // Starting a level again after a loss refills the clock.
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
  // The clock holds 2 seconds, so it runs out while the bonus is still waiting on its pop-up.
  t.w.StepSeconds(2.5);
  EXPECT_EQ(t.outOfTime, 1);
  ASSERT_TRUE(t.EndPopUp<game::BoostedTime>());
  // The clock stands at exactly 0 and no frame runs after the bonus lands, so 0 + 30 can be
  // compared exactly.
  EXPECT_EQ(t.timer->SecondsLeft(), 30) << "the shipped bonus lands after the loss";
}
