/*
 * Exercises level generation and the compact level format against the shipped content. The
 * generator tests start from one set of parameters that works, change some fields, and look either
 * at the level that comes back or at the text of the authoring error. The compact-level fixture
 * reuses that setup but takes another path: JSON is parsed, laid out against the catalog, and the
 * resulting bottles and tape line are inspected. Both fault helpers turn a thrown error into a
 * string, so an input that is wrongly accepted shows up as an empty text in which no message is
 * found.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/data/AssetStore.h"
#include "engine/data/RegularFile.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tests/tools/ShippedContentTest.h"
#include "tools/CompactLevel.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCatalog.h"
#include "tools/LevelGenerator.h"
#include "tools/LevelLayout.h"
#include "tools/LevelPlanner.h"

using nlohmann::json;

namespace {

class LevelGeneratorTest : public tools_testing::ShippedContentTest {
 protected:
  // The two layers give 4 x 2 + 3 x 1 = 11 bottles for three colours. In the JSON library a braced
  // list whose entries are all pairs led by a string becomes an object and other lists become
  // arrays, so the extra braces around "layers" make platforms a list of one object. The tests
  // change copies of this, so it must stay valid on its own, or a case fails for a reason other
  // than the one it names.
  static json Params() {
    return {{"name", "Gen"},
            {"seed", 4},
            {"colors", {"Red", "Blue", "Green"}},
            {"bottleKinds", {"Regular"}},
            {"platforms",
             {{{"layers",
                {{{"shape", "grid"}, {"columns", 4}, {"rows", 2}},
                 {{"shape", "grid"}, {"columns", 3}, {"rows", 1}}}}}}},
            {"cells", 5},
            {"loseCondition", "Time"},
            {"randomWin", {0.1, 1.0}},
            {"attempts", 40}};
  }
  // Gives the error's text, or "" when a level was made. An exception of an unrelated type is not
  // caught and fails the test.
  std::string Fault(const json& params) {
    try {
      tools::LevelGenerator::Generate(params, "Gen.json", assets);
    } catch (const tools::LevelAuthoringError& e) {
      return e.what();
    }
    return "";
  }
};

// The level kept is proved, lies in the band, is timed with room, and comes out the same
// for the same parameters.
TEST_F(LevelGeneratorTest, KeepsOnlyAProvedLevelInTheBand) {
  const auto first = tools::LevelGenerator::Generate(Params(), "Gen.json", assets);
  EXPECT_EQ(first.result.verdict, tools::SolveVerdict::Winnable);
  // The upper end of the band is 1.0, the highest a share can reach, so only the lower end is
  // checked.
  EXPECT_GE(first.result.randomWins.Share(), 0.1);
  const int limit = first.level["level"]["timerSeconds"];
  // The first regular level's rule, as the planner sets it from the untimed line.
  EXPECT_EQ(tools::LevelPlanner::WithTimeLimit(first.level, "Gen.json", 1,
                                               assets)["level"]["timerSeconds"],
            limit);
  // Dividing by 60.0 turns frames into seconds and keeps the fraction. A fifth of the limit must
  // be left over: with a limit of 100 the win has to come by second 80, which is frame 4800.
  EXPECT_LE(first.result.winFrame / 60.0, 0.8 * limit);
  EXPECT_EQ(first.level, tools::LevelGenerator::Generate(Params(), "Gen.json", assets).level);
  // It is a compact level the authoring step takes as it is.
  EXPECT_NO_THROW(tools::CompactLevel::Parse(first.level, "Gen.json"));

  // A random-win share of at least 0.999 on seven colours with two cells has to use up every
  // attempt. The count is lowered to 5, and that same number must come back in the message.
  json impossible = Params();
  impossible["randomWin"] = {0.999, 1.0};
  impossible["colors"] = {"Red", "Blue", "Green", "Yellow", "Pink", "Teal", "Orange"};
  impossible["cells"] = 2;
  impossible["attempts"] = 5;
  EXPECT_NE(Fault(impossible).find("/attempts: no level in 5 attempts"), std::string::npos)
      << Fault(impossible);
}

TEST_F(LevelGeneratorTest, MalformedParametersNameTheField) {
  struct Case {
    const char* pointer;
    json value;  // null removes the key
    const char* message;
  };
  // An empty list is written json::array() because empty braces would make a null, which here
  // means "remove the key". Some values sit right at a limit: 5 locked cells equal the 5 cells of
  // Params(), and 17 columns is one too many. The last row leaves 2 x 1 = 2 bottles for three
  // colours.
  const Case cases[] = {
      {"/name", nullptr, "/name: missing"},
      {"/colors", json::array(), "/colors: expected at least one name"},
      {"/colors", {"Red", "Mauve"}, "/colors/1: no colour named \"Mauve\""},
      {"/bottleKinds", {"Huge"}, "/bottleKinds/0: no bottle kind named \"Huge\""},
      {"/cells", 0, "/cells: expected a whole number from 1"},
      {"/lockedCells", 5, "/lockedCells: expected fewer locked cells than cells"},
      {"/randomWin", {0.9, 0.1}, "/randomWin: expected [lowest, highest]"},
      {"/platforms", json::array(), "/platforms: expected at least one platform"},
      {"/platforms/0/layers/0/shape", "star",
       "/platforms/0/layers/0/shape: expected one of grid, ring"},
      {"/platforms/0/layers/0/columns", 17,
       "/platforms/0/layers/0/columns: expected a whole number from 1 to 16"},
      {"/loseCondition", "Lives", "/loseCondition: expected one of Moves, Time, Other"},
      {"/colour", "Red", "/colour: unknown key"},
      {"/colors", {"Red", "Blue", "Red"}, "/colors/2: colour \"Red\" is listed twice"},
      {"/platforms",
       {{{"layers", {{{"shape", "grid"}, {"columns", 2}, {"rows", 1}}}}}},
       "/colors: expected at most one colour per bottle: 3 colours for 2 bottles"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    json params = Params();
    const json::json_pointer at(c.pointer);
    if (c.value.is_null()) {
      // back() is the last part of the pointer and erase() acts on the top-level object, so a null
      // value suits only a top-level key such as "/name".
      params.erase(at.back());
    } else {
      // Writing through a pointer adds a key that is not there yet, which is how "/colour" and
      // "/lockedCells" get in.
      params[at] = c.value;
    }
    EXPECT_NE(Fault(params).find(std::string("Gen.json: ") + c.message), std::string::npos)
        << Fault(params);
  }
}

// A generated level has every colour its parameters ask, whatever the board's size: on
// small boards drawing each bottle's colour alone used to leave one out.
TEST_F(LevelGeneratorTest, EveryAskedColourIsOnTheBoard) {
  struct Case {
    const char* what;
    json colors;
    json layers;
    int cells;
    int seed;
  };
  const json pyramid = {{{"shape", "grid"}, {"columns", 4}, {"rows", 2}},
                        {{"shape", "grid"}, {"columns", 3}, {"rows", 1}}};
  // The rows go from no slack to plenty: five colours on five bottles leave one bottle for each,
  // six on seven leave one to spare, and two on sixteen leave many.
  const Case cases[] = {
      {"as many colours as bottles",
       {"Red", "Blue", "Green", "Yellow", "Pink"},
       {{{"shape", "ring"}, {"count", 5}}},
       5,
       1},
      {"six colours on seven bottles",
       {"Red", "Blue", "Green", "Yellow", "Pink", "White"},
       {{{"shape", "grid"}, {"columns", 4}, {"rows", 1}},
        {{"shape", "grid"}, {"columns", 3}, {"rows", 1}}},
       7,
       2},
      {"four colours on the pyramid", {"Red", "Blue", "Green", "Yellow"}, pyramid, 5, 23},
      {"five colours on the pyramid", {"Red", "Blue", "Green", "Yellow", "Pink"}, pyramid, 6, 27},
      {"two colours on sixteen bottles",
       {"Red", "Blue"},
       {{{"shape", "grid"}, {"columns", 4}, {"rows", 4}}},
       5,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json params = Params();
    params["colors"] = c.colors;
    params["platforms"] = {{{"layers", c.layers}}};
    params["cells"] = c.cells;
    params["seed"] = c.seed;
    // This band covers every share, so no board is turned away for how often random play wins it.
    params["randomWin"] = {0.0, 1.0};
    params["loseCondition"] = "Other";
    params["attempts"] = 20;
    // Four seeds per row, 100 apart: the row with seed 23 runs 23, 123, 223 and 323.
    for (int s = 0; s < 4; ++s) {
      params["seed"] = c.seed + 100 * s;
      const auto made = tools::LevelGenerator::Generate(params, "Gen.json", assets);
      // The set drops repeats, so its size is the number of different colours on the board.
      // Comparing sizes works only while no row lists a colour twice.
      std::set<std::string> on;
      for (const auto& layer : made.level["platforms"][0]["layers"]) {
        for (const auto& bottle : layer["bottles"]) on.insert(bottle["color"].get<std::string>());
      }
      EXPECT_EQ(on.size(), c.colors.size()) << made.level["platforms"].dump();
    }
  }
}

// What a compact level can say besides its groups: names, hand-set blockers, a fixed line.
class CompactLevelExtrasTest : public LevelGeneratorTest {
 protected:
  // Keeps the rest of Small.json but replaces platforms and tapes whole. The line has three Blue
  // and three Red tapes, what one regular bottle of each colour needs, so the counts balance until
  // a case changes them.
  static json Level() {
    std::string text;
    EXPECT_EQ(
        engine::RegularFile::Read(std::string(BOTTLELIFT_SOURCE_LEVELS) + "/Small.json", text), "");
    json level = json::parse(text);
    level["platforms"] = {
        {{"layers",
          {{{"height", 0},
            {"locations", {{-1.1, 0}, {1.1, 0}}},
            {"bottles",
             {{{"color", "Red"}, {"bottleType", "Regular"}, {"name", "Left"}},
              {{"color", "Blue"}, {"bottleType", "Regular"}, {"blockers", {"Left"}}}}}}}}}};
    level["tapes"] = {{"order", {"Blue", "Red", "Red", "Blue", "Blue", "Red"}}};
    return level;
  }
  // Runs both steps, so a fault raised in parsing or in building reaches LayoutFault() alike.
  tools::LevelLayout Layout(const json& level) {
    return tools::LevelLayout::Build(tools::CompactLevel::Parse(level, "Extras.json"),
                                     tools::LevelCatalog::FromContent(assets));
  }
  std::string LayoutFault(const json& level) {
    try {
      Layout(level);
    } catch (const tools::LevelAuthoringError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(CompactLevelExtrasTest, NamesBlockersAndAFixedOrder) {
  const auto layout = Layout(Level());
  ASSERT_EQ(layout.bottles.size(), 2u);
  EXPECT_EQ(layout.bottles[0].name, "Left");
  // The second bottle is given no name, so it gets one made from its colour and its place:
  // platform 0, layer 0, bottle 1.
  EXPECT_EQ(layout.bottles[1].name, "Bottle_Blue_0_0_1");
  EXPECT_TRUE(layout.bottles[0].dependentOn.empty());
  EXPECT_EQ(layout.bottles[1].dependentOn, std::vector<int>{0}) << "side by side, yet blocked";
  std::string line;
  for (const auto& t : layout.tapes) line += t.color[0];
  EXPECT_EQ(line, "BRRBBR") << "the fixed order, unshuffled";

  struct Case {
    const char* what;
    json::json_pointer at;
    json value;
    const char* message;
  };
  // "Right" is unknown here because the second bottle has no such name. Leaving out the last Red
  // tape makes three Blue and two Red, one fewer than the Red bottle needs.
  const Case cases[] = {
      {"unknown blocker", json::json_pointer("/platforms/0/layers/0/bottles/1/blockers/0"), "Right",
       "/platforms/0/layers/0/bottles/1/blockers/0: no bottle named \"Right\""},
      {"blocks itself",
       json::json_pointer("/platforms/0/layers/0/bottles/0/blockers"),
       {"Left"},
       "/platforms/0/layers/0/bottles/0/blockers/0: a bottle cannot block itself"},
      {"name taken", json::json_pointer("/platforms/0/layers/0/bottles/1/name"), "Left",
       "/platforms/0/layers/0/bottles/1/name: another bottle is already named \"Left\""},
      {"tape of no colour", json::json_pointer("/tapes/order/2"), "Mauve",
       "/tapes/order/2: no colour named \"Mauve\""},
      {"a tape short",
       json::json_pointer("/tapes/order"),
       {"Blue", "Red", "Red", "Blue", "Blue"},
       "/tapes: the level could not be won: colour \"Red\" has 2 tapes but its bottles need 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json level = Level();
    level[c.at] = c.value;
    EXPECT_NE(LayoutFault(level).find(std::string("Extras.json: ") + c.message), std::string::npos)
        << LayoutFault(level);
  }
  // A line is either listed in order or described by groups. Giving both is refused, even with a
  // group of three Red tapes that would suit the bottle.
  json both = Level();
  both["tapes"]["groups"] = {{{"size", 3}, {"color", "Red"}}};
  EXPECT_THROW(tools::CompactLevel::Parse(both, "Extras.json"), tools::LevelAuthoringError);
}

}  // namespace
