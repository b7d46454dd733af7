#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "engine/data/JsonText.h"
#include "engine/data/RegularFile.h"
#include "engine/render/Bitmap.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tools/LevelCurve.h"
#include "tools/LevelDifficulty.h"
#include "tools/LevelGenerator.h"
#include "tools/SolveRun.h"

namespace {

const std::filesystem::path kLevels = BOTTLELIFT_SOURCE_LEVELS;

std::string Read(const std::filesystem::path& file) {
  std::string text;
  EXPECT_EQ(engine::RegularFile::Read(file, text), "") << file;
  return text;
}

// The shipped curve: in each whole group of ten regular levels the boss is the hardest,
// the bonus is easier than the group's median and some common level dips below the one
// before it; and the last group is clearly harder than the first.
void ExpectACurve(const std::vector<tools::SolveRun::Solved>& solved) {
  const auto groups = tools::LevelCurve::Groups(solved);
  ASSERT_GE(groups.size(), 2u);
  std::vector<const tools::SolveRun::Solved*> regular;
  for (const auto& s : solved) {
    if (s.model.levelType != "Tutorial") regular.push_back(&s);
  }
  for (const auto& g : groups) {
    if (g.last - g.first + 1 < tools::LevelCurve::kGroupSize) continue;
    SCOPED_TRACE("regular levels " + std::to_string(g.first) + "-" + std::to_string(g.last));
    EXPECT_GT(g.bossDifficulty, g.hardestCommon) << "the boss is the hardest of its group";
    EXPECT_GE(g.bonusDifficulty, 0) << "a bonus level";
    EXPECT_LT(g.bonusDifficulty, g.medianDifficulty) << "the bonus is a reward";
    bool dip = false;
    for (int n = g.first + 1; n <= g.last; ++n) {
      const auto& here = *regular[static_cast<size_t>(n - 1)];
      const auto& before = *regular[static_cast<size_t>(n - 2)];
      dip = dip || (here.model.levelType == "Common" && before.model.levelType == "Common" &&
                    tools::LevelDifficulty(here.model, here.result) <
                        tools::LevelDifficulty(before.model, before.result));
    }
    EXPECT_TRUE(dip) << "an easy dip between common levels";
  }
  EXPECT_GT(groups.back().medianDifficulty, groups.front().medianDifficulty + 20);
  EXPECT_LT(groups.back().medianNextColourWins, groups.front().medianNextColourWins);
}

// Every level of the game's list is proved winnable at human pace (a timed one with a
// fifth of its time to spare and its limit made by the rule for its place in the list),
// none is limited by moves, its template is built from its compact source in levels/,
// levels/REPORT.md is what the solver says of them now, curve.png draws it and the
// difficulty makes a curve.
TEST(ShippedLevelsTest, EveryLevelIsProvedAndTheReportMatches) {
  testing_support::LogCapture quiet;
  engine::AssetStore assets(BOTTLELIFT_SOURCE_CONTENT);
  game_testing::ScopedSettingsStore settings(&assets);
  const auto order = tools::SolveRun::ShippedOrder(assets);
  ASSERT_FALSE(order.empty());
  const int lessons = static_cast<int>(tools::SolveRun::ShippedTutorials(assets).size());
  std::vector<std::string> names;
  std::vector<tools::LevelModel> models, untimed;
  for (const auto& level : order) {
    // A lesson is proved on the board it is laid over.
    const std::string path = tools::SolveRun::BoardOf(assets, level);
    const std::string name = std::filesystem::path(path).filename().string();
    SCOPED_TRACE(name);
    const auto source = kLevels / (name + ".json");
    const auto compact = nlohmann::json::parse(Read(source));
    EXPECT_EQ(assets.FileName(path), source.generic_string())
        << "the game's " << path << " is not built from " << source;
    // A tap is not a move, so no shipped level can be lost on moves.
    EXPECT_NE(compact["level"].value("loseCondition", ""), "Moves");
    names.push_back(name);
    models.push_back(tools::SolveRun::ModelOf(compact, source.string(), assets));
    if (models.back().timeLimitSeconds >= 0) {
      untimed.push_back(models.back());
      untimed.back().timeLimitSeconds = -1;
    }
  }
  const auto results = tools::SolveRun::SolveEach(models);
  tools::SolveOptions quick;
  quick.figures = false;
  const auto lines = tools::SolveRun::SolveEach(untimed, quick);
  std::vector<tools::SolveRun::Solved> solved;
  size_t timed = 0;
  for (size_t i = 0; i < models.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const tools::LevelModel& model = models[i];
    const auto& result = results[i];
    EXPECT_EQ(result.verdict, tools::SolveVerdict::Winnable)
        << tools::SolveRun::Text(model, result);
    if (model.timeLimitSeconds >= 0) {
      EXPECT_LE(result.winFrame * model.timing.frameSeconds, 0.8f * model.timeLimitSeconds);
      // The limit comes from the level's own fastest line, not a number set by hand.
      const auto& line = lines[timed++];
      ASSERT_EQ(line.verdict, tools::SolveVerdict::Winnable);
      EXPECT_EQ(tools::LevelGenerator::TimeLimitFor(line.winFrame * model.timing.frameSeconds,
                                                    static_cast<int>(i) + 1 - lessons),
                model.timeLimitSeconds);
    }
    solved.push_back({model, result});
  }
  EXPECT_EQ(Read(kLevels / "REPORT.md"), tools::SolveRun::Report(solved))
      << "levels/REPORT.md is stale: bottlelift --solve-all --report levels/REPORT.md";
  // The chart beside it is the one the report's figures draw.
  engine::Bitmap chart;
  std::string fault;
  ASSERT_TRUE(chart.LoadPng(kLevels / "curve.png", fault)) << fault;
  const engine::Bitmap drawn = tools::LevelCurve::Chart(solved);
  ASSERT_EQ(chart.Width(), drawn.Width());
  ASSERT_EQ(chart.Height(), drawn.Height());
  EXPECT_TRUE(chart.Pixels() == drawn.Pixels())
      << "levels/curve.png is stale: bottlelift --solve-all --chart levels/curve.png";
  ExpectACurve(solved);
}

}  // namespace
