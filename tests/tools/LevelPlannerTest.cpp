#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/AssetStore.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tests/tools/ShippedContentTest.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCurve.h"
#include "tools/LevelDifficulty.h"
#include "tools/LevelGenerator.h"
#include "tools/LevelPlanner.h"

using nlohmann::json;

namespace {

// The limit is the fastest line times 1.6 at the first regular level, down to 1.3 from the
// 100th on, rounded up to the second; it never leaves less than the fifth to spare the
// solver asks, and never loosens further along the list.
TEST(TimeLimitTest, TightensAlongTheListAndKeepsTheSpareFifth) {
  struct Case {
    float win;
    int number;
    int limit;
  };
  const Case cases[] = {{20, 1, 32},     {20, 0, 32},    {20, 100, 26},   {20, 250, 26},
                        {10.5f, 50, 16}, {30.2f, 1, 49}, {30.2f, 100, 40}};
  for (const Case& c : cases) {
    EXPECT_EQ(tools::LevelGenerator::TimeLimitFor(c.win, c.number), c.limit)
        << c.win << " s at level " << c.number;
  }
  for (float win : {4.0f, 13.7f, 22.9f, 61.0f}) {
    int before = tools::LevelGenerator::TimeLimitFor(win, 1);
    for (int n = 1; n <= 120; ++n) {
      const int limit = tools::LevelGenerator::TimeLimitFor(win, n);
      EXPECT_GE(0.8f * static_cast<float>(limit), win) << win << " s at level " << n;
      EXPECT_LE(limit, before) << win << " s at level " << n;
      before = limit;
    }
  }
}

class LevelPlannerTest : public tools_testing::ShippedContentTest {
 protected:
  static json Params() {
    return {{"name", "Plan"},
            {"seed", 9},
            {"colors", {"Red", "Blue", "Green", "Yellow"}},
            {"bottleKinds", {"Regular"}},
            {"platforms",
             {{{"layers",
                {{{"shape", "grid"}, {"columns", 4}, {"rows", 2}},
                 {{"shape", "grid"}, {"columns", 3}, {"rows", 1}}}}}}},
            {"cells", 5},
            {"loseCondition", "Time"},
            {"randomWin", {0.0, 1.0}},
            {"attempts", 40}};
  }
};

// Of the same candidates, an easy target keeps the easiest and a hard one the hardest; the
// level kept is proved and timed by the rule for its place.
TEST_F(LevelPlannerTest, KeepsTheCandidateNearestTheTarget) {
  const auto easy = tools::LevelPlanner::PickSlot(Params(), "Plan.json", 0, 4, 30, assets);
  const auto hard = tools::LevelPlanner::PickSlot(Params(), "Plan.json", 100, 4, 30, assets);
  EXPECT_EQ(easy.measured, 4);
  EXPECT_EQ(hard.measured, 4);
  EXPECT_LT(easy.difficulty, hard.difficulty) << "four candidates, all alike?";
  for (const auto* picked : {&easy, &hard}) {
    EXPECT_EQ(tools::LevelPlanner::WithTimeLimit(picked->level, "Plan.json", 30, assets),
              picked->level)
        << "the limit is the rule's for the 30th regular level";
  }
  json noBoard = Params();
  noBoard["cells"] = 2;
  noBoard["lockedCells"] = 1;
  noBoard["colors"] = {"Red", "Blue", "Green", "Yellow", "Pink", "Teal", "Orange"};
  noBoard["attempts"] = 2;
  try {
    tools::LevelPlanner::PickSlot(noBoard, "Plan.json", 10, 2, 5, assets);
    ADD_FAILURE() << "a slot no candidate fills is planned";
  } catch (const tools::LevelAuthoringError& e) {
    EXPECT_NE(std::string(e.what()).find("Plan.json: /: no candidate of 2 was made"),
              std::string::npos)
        << e.what();
  }
}

TEST(LevelPlanTest, MalformedPlansNameTheField) {
  struct Case {
    const char* plan;
    const char* message;
  };
  const Case cases[] = {
      {R"({"slots": [{"name": "A", "target": 120}]})", "/slots/0/target"},
      {R"({"slots": [{"target": 10}]})", "/slots/0/name: missing"},
      {R"({"candidates": 9, "slots": []})", "/candidates: expected a whole number from 1 to 8"},
      {R"({"slots": [{"name": "A", "target": 1}, {"name": "A", "target": 2}]})",
       "/slots/1/name: slot \"A\" is planned twice"},
      {R"({"slots": [{"name": "A", "target": 1, "candidates": 0}]})", "/slots/0/candidates"},
      {R"({"slot": []})", "/slot: unknown key"},
  };
  const auto file = std::filesystem::path(BOTTLELIFT_TEST_TMP) / "plan-test.json";
  std::filesystem::create_directories(file.parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan);
    std::ofstream(file) << c.plan;
    try {
      tools::LevelPlanner::Read(file);
      ADD_FAILURE() << "read";
    } catch (const tools::LevelAuthoringError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string() + ": " + c.message), std::string::npos)
          << e.what();
    }
  }
  std::ofstream(file) << R"({"candidates": 3, "slots": [{"name": "A", "target": 12.5},
                            {"name": "B", "target": 40, "candidates": 1}]})";
  const auto plan = tools::LevelPlanner::Read(file);
  ASSERT_EQ(plan.slots.size(), 2u);
  EXPECT_EQ(plan.slots[0].candidates, 3);
  EXPECT_EQ(plan.slots[1].candidates, 1);
  EXPECT_FLOAT_EQ(static_cast<float>(plan.slots[0].target), 12.5f);
}

// A level with made-up figures: every player wins `share` of its plays, and the margin is
// as forgiving as it gets, so its difficulty is 80 x (1 - share).
tools::SolveRun::Solved Made(const std::string& type, double share) {
  tools::SolveRun::Solved s;
  s.model.levelType = type;
  s.model.cells = 5;
  s.result.verdict = tools::SolveVerdict::Winnable;
  s.result.firstTaps = s.result.winningFirstTaps = 2;
  s.result.forgivingShare = 1;
  s.result.bestSlack = 4;
  const int wins = static_cast<int>(share * 1000);
  s.result.randomWins = s.result.nextColourWins = s.result.lookaheadWins = {wins, 1000};
  return s;
}

// Lessons stay out of the curve; the regular levels group by ten from the first, each
// group with its medians, its boss and its hardest other level.
TEST(LevelCurveTest, GroupsTheRegularLevelsByTen) {
  std::vector<tools::SolveRun::Solved> levels = {Made("Tutorial", 0.0)};
  const double shares[] = {0.9, 0.8, 0.95, 0.7, 0.75, 0.6, 0.5, 0.55, 0.4, 0.1, 0.5, 0.3};
  for (size_t i = 0; i < std::size(shares); ++i)
    levels.push_back(Made(i == 9 ? "Boss" : i == 2 ? "Bonus" : "Common", shares[i]));
  ASSERT_NEAR(tools::LevelDifficulty(levels[1].model, levels[1].result), 8, 1e-9);
  const auto groups = tools::LevelCurve::Groups(levels);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first, 1);
  EXPECT_EQ(groups[0].last, 10);
  EXPECT_NEAR(groups[0].medianNextColourWins, 0.65, 1e-9);
  EXPECT_NEAR(groups[0].medianDifficulty, 80 * 0.35, 1e-9);
  EXPECT_NEAR(groups[0].bossDifficulty, 72, 1e-9);
  EXPECT_NEAR(groups[0].hardestCommon, 48, 1e-9);
  EXPECT_NEAR(groups[0].bonusDifficulty, 4, 1e-9);
  EXPECT_EQ(groups[1].first, 11);
  EXPECT_EQ(groups[1].last, 12);
  EXPECT_EQ(groups[1].bossDifficulty, -1) << "no boss yet";
  EXPECT_NEAR(groups[1].medianNextColourWins, 0.4, 1e-9);
  const auto chart = tools::LevelCurve::Chart(levels);
  EXPECT_GT(chart.Width(), 12 * 10) << "a column for each regular level";
  EXPECT_NE(tools::LevelCurve::Section(levels).find("| 1 | 1-10 | 28.0 | 65% | 72 | 48 | 4 |"),
            std::string::npos)
      << tools::LevelCurve::Section(levels);
}

}  // namespace
