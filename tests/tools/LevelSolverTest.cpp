#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/HandModel.h"
#include "tools/LevelSolver.h"
#include "tools/SkillPlayers.h"
#include "tools/SolveRun.h"
#include "tools/WinRate.h"

using tools::LevelModel;
using tools::LevelSolver;
using tools::SolveVerdict;

namespace {

using tools_testing::Level;

struct Case {
  const char* what;
  LevelModel level;
  SolveVerdict verdict;
  int winningFirstTaps;  // -1: not counted
  const char* reason;    // part of the proof, for the unwinnable ones
};

TEST(LevelSolverTest, KnownAnswers) {
  const Case cases[] = {
      {"one cell: blue must go first", Level("RB", "BBBRRR", 1), SolveVerdict::Winnable, 1, ""},
      {"two cells take the interleaved line", Level("RB", "RBRRBB", 2), SolveVerdict::Winnable, 2,
       ""},
      {"with the second cell locked the same line is lost", Level("RB", "RBRRBB", 1),
       SolveVerdict::Unwinnable, -1, "part-filled"},
      {"the blue bottle is under the red one", Level("RB", "BBBRRR", 1, {{}, {0}}),
       SolveVerdict::Unwinnable, -1, "2 bottles in the tray at once"},
      {"the red bottle on the blue one has flown before blue comes",
       Level("RB", "RRRBBB", 1, {{}, {0}}), SolveVerdict::Winnable, 1, ""},
      {"a red tape short of a bottle", Level("RB", "BBBRR", 2), SolveVerdict::Unwinnable, -1,
       "every tap order"},
      {"three colours through two cells: blue first loses", Level("RGB", "RRGRGGBBB", 2),
       SolveVerdict::Winnable, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelSolver solver(c.level);
    const auto result = solver.Solve();
    ASSERT_EQ(result.verdict, c.verdict) << tools::VerdictName(result.verdict);
    if (c.verdict == SolveVerdict::Winnable) {
      EXPECT_EQ(result.winningFirstTaps, c.winningFirstTaps);
      const auto play = solver.Play(result.schedule);
      EXPECT_TRUE(play.won) << play.fault;
      EXPECT_EQ(play.endFrame, result.winFrame);
      // Human pace: no tap sooner than the reaction time after the one before.
      for (size_t i = 1; i < result.schedule.size(); ++i)
        EXPECT_GE(result.schedule[i].frame - result.schedule[i - 1].frame, 18);
    } else {
      EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    }
  }
}

// A bottle does not land before its flight ends and a full bottle holds its cell through
// its squeeze: a tap into that cell any sooner is no tap at all.
TEST(LevelSolverTest, PlayKeepsTheGamesTimes) {
  LevelSolver solver(Level("RB", "RRRBBB", 1));
  const auto result = solver.Solve();
  ASSERT_EQ(result.verdict, SolveVerdict::Winnable);
  ASSERT_EQ(result.schedule.size(), 2u);
  auto early = result.schedule;
  early[1].frame -= 19;  // before the red bottle's squeeze has ended
  const auto play = solver.Play(early);
  EXPECT_FALSE(play.won);
  EXPECT_NE(play.fault.find("no free bottle or cell"), std::string::npos) << play.fault;
  EXPECT_EQ(result.minSlack, 0);
}

// The red bottle needs about twice the line's time: a limit under that is lost, one with
// room to spare is won, and the figures stay in range.
TEST(LevelSolverTest, TimeLimitsAndFigures) {
  LevelModel level = Level("RB", "BBBRRR", 1);
  LevelSolver open(level);
  const auto free = open.Solve();
  ASSERT_EQ(free.verdict, SolveVerdict::Winnable);
  const float took = free.winFrame * level.timing.frameSeconds;
  EXPECT_NEAR(free.randomWins.Share(), 0.5, 0.15) << "one of two first taps wins";

  level.timeLimitSeconds = took * 0.5f;
  EXPECT_NE(LevelSolver(level).Solve().verdict, SolveVerdict::Winnable);
  level.timeLimitSeconds = took * 1.5f;
  EXPECT_EQ(LevelSolver(level).Solve().verdict, SolveVerdict::Winnable);
}

TEST(LevelSolverTest, ABudgetTooSmallSaysUnknown) {
  LevelSolver solver(Level("RBGRBG", "RRRBBBGGGRRRBBBGGG", 2));
  tools::SolveOptions options;
  options.nodeBudget = 1;
  options.figures = false;
  EXPECT_EQ(solver.Solve(options).verdict, SolveVerdict::Unknown);
}

// Whatever the model, the solver answers: a budget that runs out says which one and how
// large it was, and a line that would take longer than the game-time budget is cut there
// (a tape a billion units back never arrives: a float that large no longer moves by a
// frame's step).
TEST(LevelSolverTest, EveryBudgetEndsTheSearchAndSaysWhich) {
  struct Case {
    const char* what;
    LevelModel level;
    long long states;
    int gameSeconds;
    SolveVerdict verdict;
    tools::SolveBudget spent;
    long long size;
    const char* mustSay;
  };
  LevelModel far = Level("RB", "BBBRRR", 1);
  for (float& d : far.tapeDistances) d -= 1e9f;
  LevelModel slow = Level("RB", "BBBRRR", 1);
  for (float& d : slow.tapeDistances) d -= 300;  // 200 s of line before the first tape
  const Case cases[] = {
      {"one state", Level("RBGRBG", "RRRBBBGGGRRRBBBGGG", 2), 1, 3600, SolveVerdict::Unknown,
       tools::SolveBudget::States, 1, "state budget of 1 states; raise it with --solve-states"},
      {"tapes a billion units back", far, 400000, 3600, SolveVerdict::Unknown,
       tools::SolveBudget::GameTime, 3600,
       "game-time budget of 3600 s (a play ran that long without ending); raise it with "
       "--solve-seconds"},
      {"a line slower than a short budget", slow, 400000, 60, SolveVerdict::Unknown,
       tools::SolveBudget::GameTime, 60, "game-time budget of 60 s"},
      {"the same line within the default budget", slow, 400000, 3600, SolveVerdict::Winnable,
       tools::SolveBudget::None, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelSolver solver(c.level);
    tools::SolveOptions options;
    options.nodeBudget = c.states;
    options.gameSecondsBudget = c.gameSeconds;
    options.figures = false;
    const auto result = solver.Solve(options);
    EXPECT_EQ(result.verdict, c.verdict) << tools::VerdictName(result.verdict);
    EXPECT_EQ(result.spent, c.spent);
    EXPECT_EQ(result.budgetSize, c.size);
    const std::string text = tools::SolveRun::Text(solver.Model(), result);
    EXPECT_NE(text.find(c.mustSay), std::string::npos) << text;
  }
}

// Each verdict says what fails: the spare time, human pace, or every way at all. The line
// "BBBRRR" through one cell is won at about 5.6 s at human pace, sooner by a quicker hand.
TEST(LevelSolverTest, VerdictsSayWhatFails) {
  const LevelModel open = Level("RB", "BBBRRR", 1);
  const auto human = LevelSolver(open).Solve();
  ASSERT_EQ(human.verdict, SolveVerdict::Winnable);
  const float won = human.winFrame * open.timing.frameSeconds;
  auto timed = [&open](float limit) {
    LevelModel m = open;
    m.timeLimitSeconds = limit;
    return m;
  };
  struct Case {
    const char* what;
    LevelModel level;
    long long states;
    SolveVerdict verdict;
    const char* reason;  // part of the reason given, if any
  };
  const Case cases[] = {
      {"a fifth to spare", timed(won / 0.75f), 400000, SolveVerdict::Winnable, ""},
      {"in time, but not with a fifth to spare", timed(won / 0.9f), 400000,
       SolveVerdict::NoSpareTime, ""},
      {"in time only for a quicker hand", timed(won - 0.2f), 400000, SolveVerdict::TimingCritical,
       ""},
      {"not in time at any pace", timed(won * 0.5f), 400000, SolveVerdict::Unwinnable,
       "every tap order"},
      {"blue under red and green: three bottles for two cells, proved without a search",
       Level("RGB", "BBBRRRGGG", 2, {{}, {}, {0, 1}}), 1, SolveVerdict::Unwinnable,
       "every B bottle needs 3 bottles in the tray at once"},
      {"the same board with a third cell", Level("RGB", "BBBRRRGGG", 3, {{}, {}, {0, 1}}), 400000,
       SolveVerdict::Winnable, ""},
      {"a bottle in a blocker loop is never free", Level("RB", "BBBRRR", 2, {{1}, {0}}), 1,
       SolveVerdict::Unwinnable, "no B bottle can be freed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tools::SolveOptions options;
    options.nodeBudget = c.states;
    options.plays = 20;
    LevelSolver solver(c.level);
    const auto result = solver.Solve(options);
    EXPECT_EQ(result.verdict, c.verdict) << tools::SolveRun::Text(solver.Model(), result);
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    EXPECT_EQ(result.spent, tools::SolveBudget::None);
    if (c.verdict == SolveVerdict::NoSpareTime) {
      // Its line is kept: in time, but past the spare time's mark.
      ASSERT_FALSE(result.schedule.empty());
      const float at = result.winFrame * open.timing.frameSeconds;
      EXPECT_GT(at, 0.8f * c.level.timeLimitSeconds);
      EXPECT_LT(at, c.level.timeLimitSeconds);
    }
  }
  EXPECT_STREQ(tools::VerdictName(SolveVerdict::NoSpareTime),
               "winnable, but without the spare time asked");
}

// The margin on two boards: "BBBRRR" through one cell has one winning first tap and never a
// free cell to spare; "RRRBBB" through three cells forgives a wrong first tap and keeps two
// cells free on its best line.
TEST(LevelSolverTest, MarginCountsForgivingTapsAndTheBestSlack) {
  const auto tight = LevelSolver(Level("RB", "BBBRRR", 1)).Solve();
  ASSERT_EQ(tight.verdict, SolveVerdict::Winnable);
  EXPECT_EQ(tight.winningFirstTaps, 1);
  EXPECT_EQ(tight.bestSlack, 0);
  EXPECT_EQ(tight.forgivingShare, 0);
  const auto roomy = LevelSolver(Level("RB", "RRRBBB", 3)).Solve();
  ASSERT_EQ(roomy.verdict, SolveVerdict::Winnable);
  EXPECT_EQ(roomy.winningFirstTaps, 2);
  EXPECT_EQ(roomy.bestSlack, 2) << "one bottle at a time";
  EXPECT_LE(roomy.minSlack, roomy.bestSlack);
  EXPECT_GT(roomy.forgivingShare, 0);
}

// The next-colour player wins a board where only the needed colour matters every time, and
// mostly loses one where it must pick, among seven red bottles, the one over the blue bottle
// the line wants next (2 in 7 of its plays win); looking ahead picks it every time.
TEST(LevelSolverTest, SkilledPlayersWinWhereRandomOnesLose) {
  struct Case {
    const char* what;
    LevelModel level;
    double randomLow, randomHigh, nextLow, nextHigh, lookLow;
  };
  const Case cases[] = {
      {"blue first, one cell", Level("RB", "BBBRRR", 1), 0.4, 0.6, 1, 1, 1},
      {"the red bottle over the blue",
       Level("RBRRRRRR", "RRRBBB" + std::string(18, 'R'), 2, {{}, {0}}), 0, 0.4, 0.2, 0.37, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tools::SolveOptions options;
    options.plays = 2000;
    const auto result = LevelSolver(c.level).Solve(options);
    ASSERT_EQ(result.verdict, SolveVerdict::Winnable);
    const tools::WinRate* rates[] = {&result.randomWins, &result.nextColourWins,
                                     &result.lookaheadWins};
    for (const auto* rate : rates) EXPECT_EQ(rate->plays, 2000);
    EXPECT_GE(result.randomWins.Share(), c.randomLow);
    EXPECT_LE(result.randomWins.Share(), c.randomHigh);
    EXPECT_GE(result.nextColourWins.Share(), c.nextLow);
    EXPECT_LE(result.nextColourWins.Share(), c.nextHigh);
    EXPECT_GE(result.lookaheadWins.Share(), c.lookLow);
    // A fixed seed: the same plays every time.
    const auto again = LevelSolver(c.level).Solve(options);
    EXPECT_EQ(again.nextColourWins.wins, result.nextColourWins.wins);
    EXPECT_EQ(again.randomWins.wins, result.randomWins.wins);
  }
}

// The next-colour player taps what the first tape the tray cannot take wants: the head's red
// is covered by the red bottle in the tray, so blue.
TEST(LevelSolverTest, NextColourLooksPastTapesTheTrayTakes) {
  LevelModel m = Level("RBG", "RBBBRRGGG", 3);
  LevelSolver::TapSituation board;
  board.free = {1, 2};
  board.trayRoom = {3, 0, 0};  // the red bottle, landed
  board.freeCells = 2;
  std::mt19937_64 random(1);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(tools::NextColourPlayer(m, board, random), 1);
  board.trayRoom = {0, 0, 0};
  board.free = {0, 1, 2};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(tools::NextColourPlayer(m, board, random), 0);
  // No free bottle of the needed colour: any free one.
  board.free = {2};
  EXPECT_EQ(tools::NextColourPlayer(m, board, random), 2);
}

TEST(WinRateTest, WilsonIntervals) {
  struct Case {
    int wins, plays;
    double low, high;
  };
  const Case cases[] = {
      {0, 10, 0.0, 0.2775},      {10, 10, 0.7225, 1.0},        {5, 10, 0.2366, 0.7634},
      {1, 2000, 0.0001, 0.0028}, {1000, 2000, 0.4781, 0.5219}, {0, 0, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wins) + " of " + std::to_string(c.plays));
    const auto ci = tools::WinRate{c.wins, c.plays}.Wilson();
    EXPECT_NEAR(ci.low, c.low, 5e-5);
    EXPECT_NEAR(ci.high, c.high, 5e-5);
  }
}

// Every limit shows: seconds, moves, or "-" for none.
TEST(SolveRunTest, TheReportShowsEveryLimit) {
  struct Case {
    float seconds;
    int moves;
    const char* shown;
  };
  const Case cases[] = {{40, -1, "| 40 s |"}, {-1, 25, "| 25 moves |"}, {-1, -1, "| - |"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    LevelModel m = Level("RB", "BBBRRR", 1);
    m.timeLimitSeconds = c.seconds;
    m.movesLimit = c.moves;
    tools::SolveResult unknown;
    const std::string row = tools::SolveRun::ReportRow(1, m, unknown);
    EXPECT_NE(row.find(c.shown), std::string::npos) << row;
  }
}

}  // namespace
