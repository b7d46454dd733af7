#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <thread>

#include "engine/data/AssetStore.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tools/LevelSolver.h"
#include "tools/SolveRun.h"

namespace {

// Two boards of 13 bottles laid out apart (a 3 x 3 grid under a 2 x 2 one, and a 5 x 2 grid
// under a row of three). The lookahead player measures the second the same whether or not
// the first was measured just before by a solver built in the same place: the players
// keep nothing of a model once it is gone.
TEST(SkillPlayersTest, ALevelIsMeasuredTheSameAfterAnotherOfItsSize) {
  testing_support::LogCapture quiet;
  engine::AssetStore assets(BOTTLELIFT_SOURCE_CONTENT);
  game_testing::ScopedSettingsStore settings(&assets);
  const std::filesystem::path levels = BOTTLELIFT_SOURCE_LEVELS;
  const auto first = tools::SolveRun::LoadModel(levels / "Level11.json", assets);
  const auto second = tools::SolveRun::LoadModel(levels / "Level31.json", assets);
  ASSERT_EQ(first.bottles.size(), second.bottles.size());
  tools::SolveOptions options;
  options.plays = 400;
  tools::SolveResult alone;
  std::thread([&] { alone = tools::LevelSolver(second).Solve(options); }).join();
  // Both solvers stand in the same bytes, as a fresh one would after the first is gone.
  alignas(tools::LevelSolver) unsigned char place[sizeof(tools::LevelSolver)];
  auto* solver = new (place) tools::LevelSolver(first);
  solver->Solve(options);
  solver->~LevelSolver();
  solver = new (place) tools::LevelSolver(second);
  const auto after = solver->Solve(options);
  solver->~LevelSolver();
  EXPECT_EQ(after.lookaheadWins.wins, alone.lookaheadWins.wins);
  EXPECT_EQ(after.nextColourWins.wins, alone.nextColourWins.wins);
  EXPECT_EQ(after.randomWins.wins, alone.randomWins.wins);
}

}  // namespace
