/*
 * Builds tiny levels as JSON, turns each into a solver model and compares the verdict, the budget
 * spent and the reason with what the level's shape forces. The first solve has to be a win,
 * because its winning frame sets the limits of the two timed cases. The other cases vary the tape
 * order, the blockers and the number of cells.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/AssetStore.h"
#include "engine/data/RegularFile.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tests/tools/ShippedContentTest.h"
#include "tools/SolveRun.h"

using nlohmann::json;

namespace {

// Verdicts on compact levels as an author writes them, through the same reading, layout and
// content check as --solve.
class CompactVerdictsTest : public tools_testing::ShippedContentTest {
 protected:
  // Small's tray and camera; one layer of named bottles and a fixed line.
  static json Level(const json& bottles, const json& order, int cells) {
    std::string text;
    // An empty string means the read succeeded. ASSERT_EQ would not compile here, as it returns no
    // value from a function that returns json.
    EXPECT_EQ(
        engine::RegularFile::Read(std::string(BOTTLELIFT_SOURCE_LEVELS) + "/Small.json", text), "");
    json level = json::parse(text);
    json locations = json::array();
    for (size_t i = 0; i < bottles.size(); ++i)
      locations.push_back({1.1 * static_cast<double>(i) - 1.1, 0.6});
    // The nested braces make platforms and layers arrays of one object each; a list made up only
    // of string-keyed pairs would become an object.
    level["platforms"] = {
        {{"layers", {{{"height", 0}, {"locations", locations}, {"bottles", bottles}}}}}};
    level["tapes"] = {{"order", order}, {"spacing", 0.55}, {"headDistance", 3}};
    // Drops Small's own cells first, so the tray ends up with exactly the requested number.
    level["tray"]["cells"] = json::array();
    for (int i = 0; i < cells; ++i)
      level["tray"]["cells"].push_back({{"position", {1.2 * i - 1.8, 0, -2.6}}, {"locked", false}});
    return level;
  }
  static json Timed(json level, int seconds) {
    level["level"]["loseCondition"] = "Time";
    level["level"]["timerSeconds"] = seconds;
    level["level"]["loseConditionVisible"] = true;
    level["level"]["loseConditionReachable"] = true;
    return level;
  }
  tools::SolveResult Solve(const json& level, long long states = 400000) {
    tools::LevelSolver solver(tools::SolveRun::ModelOf(level, "Case.json", assets));
    tools::SolveOptions options;
    options.nodeBudget = states;
    options.plays = 20;
    return solver.Solve(options);
  }
};

TEST_F(CompactVerdictsTest, EachVerdictOnATinyLevel) {
  const json two = {{{"color", "Red"}, {"bottleType", "Regular"}},
                    {{"color", "Blue"}, {"bottleType", "Regular"}}};
  const json blueFirst = {"Blue", "Blue", "Blue", "Red", "Red", "Red"};
  const auto open = Solve(Level(two, blueFirst, 1));
  ASSERT_EQ(open.verdict, tools::SolveVerdict::Winnable);
  const double won = open.winFrame / 60.0;
  // With a fifth of the limit kept free, a win at 6.4 s fits a limit of 7 but misses its mark at
  // 5.6, while a limit of 10 has its mark at 8. At 4 s or less, rounding up to a whole second
  // could already leave that fifth.
  ASSERT_GT(won, 4.0) << "the spare time's mark falls inside the first whole second";
  ASSERT_LT(won, 8.0);
  // Whole seconds: the first one the line fits in, without and with a fifth to spare.
  const int inTime = static_cast<int>(won) + 1;
  const json blocked = {{{"color", "Red"}, {"bottleType", "Regular"}, {"name", "R"}},
                        {{"color", "Green"}, {"bottleType", "Regular"}, {"name", "G"}},
                        {{"color", "Blue"}, {"bottleType", "Regular"}, {"blockers", {"R", "G"}}}};
  // Blue tapes come first, but the blue bottle is freed only by taking red and green. Those two
  // then sit in the tray with no tape to fill them, so blue needs a third cell.
  const json blueUnder = {"Blue", "Blue", "Blue", "Red", "Red", "Red", "Green", "Green", "Green"};
  struct Case {
    const char* what;
    json level;
    long long states;
    tools::SolveVerdict verdict;
    const char* reason;  // part of it
  };
  const Case cases[] = {
      {"a limit with a fifth to spare", Timed(Level(two, blueFirst, 1), inTime + 3), 400000,
       tools::SolveVerdict::Winnable, ""},
      {"a limit the line fits in, but not a fifth before it",
       Timed(Level(two, blueFirst, 1), inTime), 400000, tools::SolveVerdict::NoSpareTime, ""},
      {"red first through one cell", Level(two, {"Red", "Blue", "Red", "Red", "Blue", "Blue"}, 1),
       400000, tools::SolveVerdict::Unwinnable, "part-filled"},
      {"blue under red and green with two cells, proved without a search",
       Level(blocked, blueUnder, 2), 1, tools::SolveVerdict::Unwinnable,
       "needs 3 bottles in the tray at once"},
      {"the same with three cells", Level(blocked, blueUnder, 3), 400000,
       tools::SolveVerdict::Winnable, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = Solve(c.level, c.states);
    EXPECT_EQ(result.verdict, c.verdict)
        << tools::VerdictName(result.verdict) << ": " << result.reason;
    // A verdict must not come from running out of budget, which matters most for the case allowed
    // a single state.
    EXPECT_EQ(result.spent, tools::SolveBudget::None);
    // An empty expected reason is found in any text, so those cases check only the verdict and the
    // budget.
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
  }
}

}  // namespace
