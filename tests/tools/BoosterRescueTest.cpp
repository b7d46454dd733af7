#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/tools/HandModel.h"
#include "tools/BoosterRescue.h"
#include "tools/LevelSolver.h"

using tools::LevelSolver;
using tools_testing::Level;
using Booster = tools::LevelSolver::Booster;

namespace {

// Taps a free bottle of the given colour when there is one, else the first free bottle.
LevelSolver::TapPolicy Taps(int colour) {
  return [colour](const tools::LevelModel& m, const LevelSolver::TapSituation& board,
                  std::mt19937_64&) {
    for (int b : board.free) {
      if (m.bottles[static_cast<size_t>(b)].color == colour) return b;
    }
    return board.free.front();
  };
}

// The states of one play by `policy`.
std::vector<LevelSolver::State> Play(LevelSolver& solver, const LevelSolver::TapPolicy& policy) {
  std::mt19937_64 random(1);
  bool won = false;
  return solver.Trace(policy, random, {}, won);
}

int WinsAfter(const LevelSolver::Boosted& b) {
  return LevelSolver(b.model).WinsFrom(b.state, {});
}

// One cell and one locked, red then blue tapes: tapping blue first fills the tray with a
// bottle the head does not want, lost for good. The extra cell and the reorder save it;
// the magnet has no cell to bring a bottle to.
TEST(BoosterRescueTest, EachBoosterAsTheGameRunsIt) {
  tools::LevelModel model = Level("RB", "RRRBBB", 1);
  model.lockedCells = 1;
  LevelSolver solver(model);
  const auto trace = Play(solver, Taps(1));
  ASSERT_EQ(trace.size(), 2u) << "one tap, then no cell";
  EXPECT_EQ(solver.WinsFrom(trace[0], {}), 1) << "before the tap";
  EXPECT_EQ(solver.WinsFrom(trace[1], {}), 0) << "after it";

  const auto extra = solver.AfterBooster(Booster::ExtraCell, trace[1]);
  ASSERT_EQ(extra.size(), 1u);
  EXPECT_EQ(extra[0].model.cells, 2);
  EXPECT_EQ(extra[0].model.lockedCells, 0);
  EXPECT_EQ(WinsAfter(extra[0]), 1);

  EXPECT_TRUE(solver.AfterBooster(Booster::Magnet, trace[1]).empty()) << "no free cell";

  // The blue bottle still flies: the tray lists only the bottles that have landed.
  EXPECT_TRUE(solver.AfterBooster(Booster::Reorder, trace[1]).empty());
  const auto landed = solver.Idle(trace[1]);
  EXPECT_TRUE(landed.hasTape) << "the red head waits, no cell takes it";
  const auto reorder = solver.AfterBooster(Booster::Reorder, landed);
  ASSERT_EQ(reorder.size(), 1u);
  // The blue bottle in the tray wants three: the blue run comes to the head.
  EXPECT_EQ(reorder[0].model.tapes, (std::vector<int>{1, 1, 1, 0, 0, 0}));
  EXPECT_FALSE(reorder[0].state.hasTape);
  EXPECT_GE(reorder[0].state.heldUntil, landed.frame) << "the line waits for the swaps";
  EXPECT_EQ(WinsAfter(reorder[0]), 1);
  // Before any tap nothing is in the tray and both bottles want three: red, then blue, as
  // the line already is.
  EXPECT_TRUE(solver.AfterBooster(Booster::Reorder, trace[0]).empty());

  tools::LevelModel open = model;
  open.lockedCells = 0;
  EXPECT_TRUE(LevelSolver(open).AfterBooster(Booster::ExtraCell, trace[1]).empty());
}

// The magnet takes a bottle of the head's colour, a covered one before a free one, from
// each platform the game may draw; covered, it frees what was over it.
TEST(BoosterRescueTest, TheMagnetDigsOutTheHeadsColour) {
  // Blue 0 under red 1, blue 2 free; one cell, so only the magnet wins from the start.
  const tools::LevelModel one = Level("BRB", "BBBRRRBBB", 1, {{1}, {}, {}});
  LevelSolver solver(one);
  const auto trace = Play(solver, Taps(0));
  const auto pulled = solver.AfterBooster(Booster::Magnet, trace[0]);
  ASSERT_EQ(pulled.size(), 1u);
  EXPECT_EQ(pulled[0].state.taken, 1u) << "the covered blue bottle";

  const tools::LevelModel two = Level("BRB", "BBBRRRBBB", 1, {{1}, {}, {}}, {0, 0, 1});
  LevelSolver both(two);
  const auto drawn = both.AfterBooster(Booster::Magnet, Play(both, Taps(0))[0]);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].state.taken, 1u);
  EXPECT_EQ(drawn[1].state.taken, 4u) << "the other platform's only blue bottle";

  // Blue under red with a single cell is lost from the start; the magnet turns it round.
  const tools::LevelModel buried = Level("RB", "BBBRRR", 1, {{}, {0}});
  LevelSolver lost(buried);
  const auto start = Play(lost, Taps(0));
  EXPECT_EQ(lost.WinsFrom(start[0], {}), 0);
  const auto saved = lost.AfterBooster(Booster::Magnet, start[0]);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(WinsAfter(saved[0]), 1);
}

// Over sampled plays: random play loses the board above half the time, the next-colour
// player never; every lost line is saved by the extra cell and the reorder, none by the
// magnet, and the report cell says so.
TEST(BoosterRescueTest, FindsTheSavesOfLostLines) {
  tools::LevelModel model = Level("RB", "RRRBBB", 1);
  model.lockedCells = 1;
  const auto found = tools::BoosterRescue::Find(model);
  EXPECT_GT(found.lost, 0);
  EXPECT_EQ(found.lines, found.lost);
  EXPECT_EQ(found.extraCell.saves, found.lines);
  EXPECT_EQ(found.reorder.saves, found.lines);
  EXPECT_EQ(found.magnet.saves, 0);
  EXPECT_EQ(found.extraCell.first.after, 0) << "right when the line is lost";
  EXPECT_EQ(found.extraCell.first.headColour, "R");
  EXPECT_EQ(found.Cell(), "M0 R" + std::to_string(found.lines) + " C" +
                              std::to_string(found.lines) + " /" + std::to_string(found.lines));

  model.lockedCells = 0;
  const auto open = tools::BoosterRescue::Find(model);
  EXPECT_FALSE(open.extraCell.possible);
  EXPECT_EQ(open.extraCell.saves, 0);
  EXPECT_NE(open.Cell().find("C-"), std::string::npos) << open.Cell();
  EXPECT_NE(open.Text().find("extra cell: nothing to do"), std::string::npos) << open.Text();

  // A board no play loses has nothing to save.
  const auto easy = tools::BoosterRescue::Find(Level("RB", "RRRBBB", 2));
  EXPECT_EQ(easy.lost, 0);
  EXPECT_EQ(easy.Cell(), "-");
}

}  // namespace
