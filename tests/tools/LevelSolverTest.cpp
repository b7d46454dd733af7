#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/LevelSolver.h"
#include "tools/SolveRun.h"

using tools::LevelModel;
using tools::LevelSolver;
using tools::SolveVerdict;

namespace {

// The shipped feel: landing 0.35 s plus a 0.25 s bounce, a 0.3 s tape flight and a 0.25 s
// squeeze, the line at 1.5 per second.
tools::LevelTiming Timing() {
  tools::LevelTiming t;
  t.moveSeconds = 0.6f;
  t.toBottleSeconds = 0.3f;
  t.squeezeSeconds = 0.25f;
  t.lineSpeed = 1.5f;
  t.travelEnd = 8;
  return t;
}

// Colours by letter: "RRRBBB" is three red tapes, then three blue. Bottles are listed as
// colour letters; `blockers` names each bottle's blockers by index.
LevelModel Level(const std::string& bottles, const std::string& tapes, int cells,
                 std::vector<std::vector<int>> blockers = {}) {
  LevelModel m;
  m.name = "Case";
  m.timing = Timing();
  m.cells = cells;
  auto id = [&m](char c) {
    const std::string name(1, c);
    for (size_t i = 0; i < m.colors.size(); ++i) {
      if (m.colors[i] == name) return static_cast<int>(i);
    }
    m.colors.push_back(name);
    return static_cast<int>(m.colors.size() - 1);
  };
  for (size_t i = 0; i < bottles.size(); ++i) {
    m.bottles.push_back(
        {id(bottles[i]), 3, i < blockers.size() ? blockers[i] : std::vector<int>{}});
  }
  for (size_t i = 0; i < tapes.size(); ++i) {
    m.tapes.push_back(id(tapes[i]));
    m.tapeDistances.push_back(6.0f - 0.55f * static_cast<float>(i));
  }
  return m;
}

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
       SolveVerdict::Unwinnable, -1, "every tap order"},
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
  EXPECT_NEAR(free.randomWinShare, 0.5, 0.15) << "one of two first taps wins";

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

}  // namespace
