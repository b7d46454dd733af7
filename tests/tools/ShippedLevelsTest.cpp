#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "engine/data/JsonText.h"
#include "engine/data/RegularFile.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tools/LevelGenerator.h"
#include "tools/SolveRun.h"

namespace {

const std::filesystem::path kLevels = BOTTLELIFT_SOURCE_LEVELS;

std::string Read(const std::filesystem::path& file) {
  std::string text;
  EXPECT_EQ(engine::RegularFile::Read(file, text), "") << file;
  return text;
}

// Every level of the game's list is proved winnable at human pace (a timed one with a
// fifth of its time to spare and its limit made by the generator's rule), none is limited
// by moves, its template is built from its compact source in levels/,
// and levels/REPORT.md is what the solver says of them now.
TEST(ShippedLevelsTest, EveryLevelIsProvedAndTheReportMatches) {
  testing_support::LogCapture quiet;
  engine::AssetStore assets(BOTTLELIFT_SOURCE_CONTENT);
  game_testing::ScopedSettingsStore settings(&assets);
  const auto order = tools::SolveRun::ShippedOrder(assets);
  ASSERT_FALSE(order.empty());
  std::vector<tools::SolveRun::Solved> solved;
  for (const auto& level : order) {
    // A lesson is proved on the board it is laid over.
    const std::string path = tools::SolveRun::BoardOf(assets, level);
    const std::string name = std::filesystem::path(path).filename().string();
    SCOPED_TRACE(name);
    const auto source = kLevels / (name + ".json");
    const auto compact = nlohmann::json::parse(Read(source));
    EXPECT_EQ(assets.FileName(path), source.generic_string())
        << "the game's " << path << " is not built from " << source;
    tools::LevelSolver solver(tools::SolveRun::ModelOf(compact, source.string(), assets));
    const auto result = solver.Solve();
    EXPECT_EQ(result.verdict, tools::SolveVerdict::Winnable)
        << tools::SolveRun::Text(solver.Model(), result);
    if (solver.Model().timeLimitSeconds >= 0) {
      EXPECT_LE(result.winFrame * solver.Model().timing.frameSeconds,
                0.8f * solver.Model().timeLimitSeconds);
      // The limit comes from the level's own winning line, not a number set by hand.
      tools::LevelModel untimed = solver.Model();
      untimed.timeLimitSeconds = -1;
      tools::SolveOptions quick;
      quick.figures = false;
      const auto line = tools::LevelSolver(untimed).Solve(quick);
      ASSERT_EQ(line.verdict, tools::SolveVerdict::Winnable);
      EXPECT_EQ(tools::LevelGenerator::TimeLimitFor(line.winFrame * untimed.timing.frameSeconds),
                solver.Model().timeLimitSeconds);
    }
    // A tap is not a move, so no shipped level can be lost on moves.
    EXPECT_NE(compact["level"].value("loseCondition", ""), "Moves");
    solved.push_back({solver.Model(), result});
  }
  EXPECT_EQ(Read(kLevels / "REPORT.md"), tools::SolveRun::Report(solved))
      << "levels/REPORT.md is stale: bottlelift --solve-all --report levels/REPORT.md";
}

}  // namespace
