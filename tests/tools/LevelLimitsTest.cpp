/*
 * Checks that the level tools turn down inputs that are too large, too far out or impossible to
 * open. Most tests take an accepted level, make one change and compare two readings of it: the
 * solver's, made from JSON in memory, and the authoring tool's, which goes through files in a
 * scratch folder. Both are reduced to error text under one file name, with "" for a level that is
 * taken, so they compare as strings. Generator parameters are checked through their error text
 * alone, and the last test goes past the parser to the check of the built level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/AssetStore.h"
#include "engine/data/RegularFile.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tests/tools/ShippedContentTest.h"
#include "tools/CompactLevel.h"
#include "tools/LevelAuthoring.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCatalog.h"
#include "tools/LevelCheck.h"
#include "tools/LevelGenerator.h"
#include "tools/LevelLayout.h"
#include "tools/LevelTemplateWriter.h"
#include "tools/SolveRun.h"

using nlohmann::json;

namespace {

// The shipped content, for the tools that build what they read.
class LevelLimitsTest : public tools_testing::ShippedContentTest {
 protected:
  // The cases lean on the shape of this level: a platform with a layer and a location, a tray
  // cell, and a line of 15 tapes. Changing Small.json in those respects can break them.
  static json Small() {
    std::string text;
    EXPECT_EQ(
        engine::RegularFile::Read(std::string(BOTTLELIFT_SOURCE_LEVELS) + "/Small.json", text), "");
    return json::parse(text);
  }
  // Two red bottles side by side, named, so hand-set blockers can name them.
  static json TwoBottles() {
    // Two regular bottles at three tapes each need the six Red tapes below. Neither has a blocker,
    // so a case adds just the waiting it wants to test.
    json level = Small();
    level["platforms"] = {
        {{"layers",
          {{{"height", 0},
            {"locations", {{-1.1, 0}, {1.1, 0}}},
            {"bottles",
             {{{"color", "Red"}, {"bottleType", "Regular"}, {"name", "Left"}},
              {{"color", "Red"}, {"bottleType", "Regular"}, {"name", "Right"}}}}}}}}};
    level["tapes"] = {{"order", {"Red", "Red", "Red", "Red", "Red", "Red"}}};
    return level;
  }
  // One layer of 4 x 2 = 8 bottles for three colours. Cases overwrite parts of platform 0 and its
  // layer 0, so both must exist here.
  static json GeneratorParams() {
    return {{"name", "Gen"},
            {"seed", 4},
            {"colors", {"Red", "Blue", "Green"}},
            {"bottleKinds", {"Regular"}},
            {"platforms", {{{"layers", {{{"shape", "grid"}, {"columns", 4}, {"rows", 2}}}}}}},
            {"cells", 5},
            {"attempts", 5}};
  }

  // What the solver's reading says of a compact level ("" when it models it).
  std::string SolverFault(const json& level) {
    // The model is thrown away: what counts is whether ModelOf() throws and with which text. The
    // name passed here is the one AuthoringFault() puts in place of its own path.
    try {
      tools::SolveRun::ModelOf(level, "Limits.json", assets);
    } catch (const tools::LevelAuthoringError& e) {
      return e.what();
    }
    return "";
  }
  // What the authoring tool says of it, writing into a scratch folder.
  std::string AuthoringFault(const json& level) {
    // One folder per test: ctest runs this fixture's tests side by side.
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string("bottlelift-limits-") +
                      testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before AuthorFile() reads it. A named stream would still be open at that point.
    // Later cases of the same test overwrite the file.
    std::ofstream(dir / "in.json") << level.dump();
    try {
      tools::LevelAuthoring::AuthorFile(dir / "in.json", dir / "out.json", assets);
    } catch (const tools::LevelAuthoringError& e) {
      // Named as the solver's reading names it, so the two can be compared.
      std::string what = e.what();
      const std::string file = (dir / "in.json").string();
      // Replaces each mention of the scratch path, however many the text holds. The loop ends
      // because "Limits.json" does not itself contain that path.
      for (size_t at; (at = what.find(file)) != std::string::npos;)
        what.replace(at, file.size(), "Limits.json");
      return what;
    }
    return "";
  }
  std::string GeneratorFault(const json& params) {
    try {
      tools::LevelGenerator::Generate(params, "Gen.json", assets);
    } catch (const tools::LevelAuthoringError& e) {
      return e.what();
    }
    return "";
  }
};

// Starts from an explicit array, so that n = 0 gives an empty list and not null.
json Repeated(const json& entry, size_t n) {
  json list = json::array();
  for (size_t i = 0; i < n; ++i) list.push_back(entry);
  return list;
}

// Every count is refused by its size before an entry is read or compared: the oversized
// lists hold entries that are not even objects, so reading any of them would fail
// differently. The same caps hold for the solver's reading as for authoring.
TEST_F(LevelLimitsTest, OversizedCompactLevelsAreRefusedByTheirCounts) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* mustSay;
  };
  const json location = {0, 0};
  const Case cases[] = {
      {"120,000 bottles in one list",
       [](json& l) { l["platforms"][0]["layers"][0]["bottles"] = Repeated(0, 120000); },
       "/platforms/0/layers/0/bottles: expected at most 64 entries, got 120000"},
      {"200,000 cells", [](json& l) { l["tray"]["cells"] = Repeated(0, 200000); },
       "/tray/cells: expected at most 32 entries, got 200000"},
      {"17 usable cells",
       [](json& l) {
         // Indices run from 0 to 16, so the seventeenth cell is the one the message names. None is
         // marked locked, so all of them count as usable, and 17 entries stay well below the 32
         // allowed in the list.
         json cells = json::array();
         for (int i = 0; i < 17; ++i) cells.push_back({{"position", {i, 0, -3}}});
         l["tray"]["cells"] = cells;
       },
       "/tray/cells/16/locked: more than 16 usable cells"},
      {"a group's amount past any int",
       [](json& l) {
         // This is 2^32 + 1. Cut down to 32 bits it would read as 1, a valid amount, so the range
         // has to be checked on the wide value.
         l["platforms"][0]["layers"][0]["groups"] = {
             {{"color", "Red"}, {"bottleType", "Regular"}, {"amount", 4294967297LL}}};
       },
       "/platforms/0/layers/0/groups/0/amount: expected a whole number from 1 to 64"},
      {"groups that add up past 64 bottles over two layers",
       [&](json& l) {
         // Each layer is fine alone, with 40 bottles for 40 locations. Together they make 80, so
         // the fault lands on the second layer, index 1.
         json layer = {{"locations", Repeated(location, 40)},
                       {"groups", {{{"color", "Red"}, {"bottleType", "Regular"}, {"amount", 40}}}}};
         l["platforms"][0]["layers"] = {layer, layer};
       },
       "/platforms/0/layers/1/groups/0/amount: the level has more than 64 bottles"},
      {"65 locations on a layer",
       [&](json& l) { l["platforms"][0]["layers"][0]["locations"] = Repeated(location, 65); },
       "/platforms/0/layers/0/locations: expected at most 64 entries, got 65"},
      {"65 layers",
       [](json& l) {
         // The layers hold no locations, so their number is the only thing out of bounds.
         l["platforms"][0]["layers"] = Repeated({{"locations", json::array()}}, 65);
       },
       "/platforms/0/layers: the level has more than 64 layers"},
      {"a line of 5,000 tapes",
       [](json& l) {
         // Replaces tapes whole, so that no groups from Small.json can stand beside the order, a
         // pairing the parser refuses for another reason.
         l["tapes"] = {{"order", Repeated(0, 5000)}};
       },
       "/tapes/order: expected at most 4096 entries, got 5000"},
      {"tape groups past the line's cap",
       [](json& l) {
         // Either group alone fits under 4096. The sum, 8000, is what goes over, so the second
         // group is named.
         l["tapes"]["groups"] = {{{"size", 4000}, {"color", "Red"}},
                                 {{"size", 4000}, {"color", "Blue"}}};
       },
       "/tapes/groups/1/size: the line has more than 4096 tapes"},
      {"17 tape pieces", [](json& l) { l["templates"]["bottleTapePieces"] = Repeated(0, 17); },
       "/templates/bottleTapePieces: expected at most 16 entries, got 17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json level = Small();
    c.change(level);
    // The lambda is called on the spot so that the text can be const. If Parse() takes the level
    // the text is "", and the search below fails.
    const std::string parse = [&] {
      try {
        tools::CompactLevel::Parse(level, "Limits.json");
      } catch (const tools::LevelAuthoringError& e) {
        return std::string(e.what());
      }
      return std::string();
    }();
    EXPECT_NE(parse.find(std::string("Limits.json: ") + c.mustSay), std::string::npos) << parse;
    // The whole text must match, not just the part searched for, which is possible because both
    // readings are given the same file name.
    EXPECT_EQ(SolverFault(level), parse);
  }
}

TEST_F(LevelLimitsTest, OversizedGeneratorParametersAreRefusedBeforeAnyLevelIsMade) {
  struct Case {
    const char* what;
    const char* pointer;
    json value;
    const char* mustSay;
  };
  // Holds 16 bottles, so four such layers fill the level's 64 exactly and the fifth, index 4, is
  // the first one over.
  const json grid16 = {{"shape", "grid"}, {"columns", 4}, {"rows", 4}};
  // A cap on the product alone would see 0 bottles in the first row, so each side has its own
  // limit. The 16 x 5 grid passes both side limits and is stopped by its product, 80. A radius of
  // 3e38 is still a finite float, so a test for infinity would let it through and a range is
  // needed.
  const Case cases[] = {
      {"a 65536 x 65536 grid, whose product wraps to 0 in 32 bits",
       "/platforms/0/layers/0",
       {{"shape", "grid"}, {"columns", 65536}, {"rows", 65536}},
       "/platforms/0/layers/0/columns: expected a whole number from 1 to 16, got 65536"},
      {"a grid of 17",
       "/platforms/0/layers/0",
       {{"shape", "grid"}, {"columns", 1}, {"rows", 17}},
       "/platforms/0/layers/0/rows: expected a whole number from 1 to 16, got 17"},
      {"a grid of 16 x 5",
       "/platforms/0/layers/0",
       {{"shape", "grid"}, {"columns", 16}, {"rows", 5}},
       "/platforms/0/layers/0: expected at most 64 bottles on a layer, got 80"},
      {"five full layers", "/platforms/0/layers", Repeated(grid16, 5),
       "/platforms/0/layers/4: the level has more than 64 bottles by this layer"},
      {"a ring radius of 3e38, off any world",
       "/platforms/0/layers/0",
       {{"shape", "ring"}, {"count", 4}, {"radius", 3e38}},
       "/platforms/0/layers/0/radius: expected a number from 0 to 100, got 3e+38"},
      {"a platform far away",
       "/platforms/0/position",
       {1e9, 0, 0},
       "/platforms/0/position: expected a list of 3 numbers from -100 to 100"},
      {"a million attempts", "/attempts", 1000000,
       "/attempts: expected a whole number from 1 to 10000, got 1000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json params = GeneratorParams();
    // The whole node is replaced, so a ring does not keep the grid's columns and rows. The
    // parameters have no "position", and writing through the pointer adds it.
    params[json::json_pointer(c.pointer)] = c.value;
    const std::string fault = GeneratorFault(params);
    EXPECT_NE(fault.find(std::string("Gen.json: ") + c.mustSay), std::string::npos) << fault;
  }
}

// Distances the line cannot run (a float that no longer moves by a frame's step, or none
// at all) are refused where they are read, with both ends of the range, by the solver's
// reading and the authoring tool alike.
TEST_F(LevelLimitsTest, AbsurdDistancesAreRefusedWhenRead) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* mustSay;  // "" when the level is taken
  };
  // Both bad spacings are positive, finite floats, so testing for a value above zero would accept
  // them. It takes a range with two ends to refuse 3e38 and 1e-38.
  const Case cases[] = {
      {"tapes a billion units back", [](json& l) { l["tapes"]["headDistance"] = -1e9; },
       "/tapes/headDistance: expected a number from -1000 to 1000, got -1000000000.0"},
      {"a spacing of 3e38", [](json& l) { l["tapes"]["spacing"] = 3e38; },
       "/tapes/spacing: expected a number from 0.01 to 10, got 3e+38"},
      {"a spacing of 1e-38", [](json& l) { l["tapes"]["spacing"] = 1e-38; },
       "/tapes/spacing: expected a number from 0.01 to 10, got 1e-38"},
      {"a line whose tail runs past the extent",
       [](json& l) {
         // Each value is within its own range, but the tail is not: 15 tapes have 14 gaps, and
         // -900 - 14 * 10 = -1040.
         l["tapes"]["headDistance"] = -900;
         l["tapes"]["spacing"] = 10;
       },
       "/tapes/spacing: 15 tapes from -900 spaced 10 end at -1040, beyond -1000"},
      {"the same line inside it",
       [](json& l) {
         // Here the tail ends at -850 - 14 * 10 = -990, just short of -1000, so the same spacing
         // is taken.
         l["tapes"]["headDistance"] = -850;
         l["tapes"]["spacing"] = 10;
       },
       ""},
      {"a cell off the world",
       [](json& l) {
         l["tray"]["cells"][0]["position"] = {0, 0, 3e38};
       },
       "/tray/cells/0/position: expected a list of 3 numbers from -1000 to 1000"},
      {"a location off the world",
       [](json& l) {
         l["platforms"][0]["layers"][0]["locations"][0] = {3e38, 0};
       },
       "/platforms/0/layers/0/locations/0: expected a list of 2 numbers from -1000 to 1000"},
      {"a layer out of sight", [](json& l) { l["platforms"][0]["layers"][0]["height"] = -5000; },
       "/platforms/0/layers/0/height: expected a number from -1000 to 1000, got -5000"},
      {"a camera off the world",
       [](json& l) {
         l["camera"]["ap"]["position"] = {0, 1e30, 0};
       },
       "/camera/ap/position: expected a list of 3 numbers from -1000 to 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json level = Small();
    c.change(level);
    const std::string fault = SolverFault(level);
    // An empty string is found in any text, so searching for it would pass whatever the fault
    // said. A level that must be taken therefore needs its own comparison.
    if (*c.mustSay == 0) {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(std::string("Limits.json: ") + c.mustSay), std::string::npos) << fault;
    }
    // This covers the accepted levels too, where both texts must be empty.
    EXPECT_EQ(AuthoringFault(level), fault);
  }
}

// The authoring tool and the solver refuse what the game's content check refuses, each
// with the same words, because they ask the same check of the built level.
TEST_F(LevelLimitsTest, TheLevelToolsRefuseWhatTheContentCheckRefuses) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* mustSay;  // "" when the level is taken
  };
  // The first row changes nothing and shows that TwoBottles() is taken as it stands, so a refusal
  // further down comes from that row's change. The second shows that waiting is allowed in itself
  // and that it takes a loop to be refused.
  const Case cases[] = {
      {"two bottles side by side", [](json&) {}, ""},
      {"one bottle waits for the other",
       [](json& l) { l["platforms"][0]["layers"][0]["bottles"][1]["blockers"] = {"Left"}; }, ""},
      {"a blocker loop through two bottles",
       [](json& l) {
         // Must be a reference: with a copy the blockers would never reach the level.
         auto& bottles = l["platforms"][0]["layers"][0]["bottles"];
         bottles[0]["blockers"] = {"Right"};
         bottles[1]["blockers"] = {"Left"};
       },
       "Limits.json: /platforms/0/layers/0/bottles/0/blockers: the blockers make a loop no tap "
       "opens: \"Left\" waits for \"Right\" waits for \"Left\""},
      {"a tape placed from the bottle's template",
       [](json& l) { l["templates"]["tape"] = "Board/Bottle"; },
       "Limits.json: the built level is refused by the content check:"},
      {"a track template with no such file",
       [](json& l) { l["templates"]["track"] = "Board/NoTrack"; }, "Board/NoTrack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json level = TwoBottles();
    c.change(level);
    const std::string fault = SolverFault(level);
    if (*c.mustSay == 0) {
      EXPECT_EQ(fault, "");
    } else {
      // No file name is put in front here, unlike in the tests above. Rows that expect one carry
      // it in their own text, and the missing track only has to be named somewhere in the fault.
      EXPECT_NE(fault.find(c.mustSay), std::string::npos) << fault;
    }
    // Only the outcome is compared here, refused or taken, not the wording of the two texts.
    EXPECT_EQ(AuthoringFault(level).empty(), fault.empty()) << AuthoringFault(level);
  }
}

// The built-level check is the content check's own: a loop the compact reader would have
// refused, forced into a layout, is refused by the bottles themselves.
TEST_F(LevelLimitsTest, TheBuiltLevelCheckIsTheContentChecks) {
  // Parsed without blockers, because a level whose blockers loop is refused before there is a
  // layout to work on. The loop has to be added after Build().
  const auto level = tools::CompactLevel::Parse(TwoBottles(), "Limits.json");
  auto layout = tools::LevelLayout::Build(level, tools::LevelCatalog::FromContent(assets));
  // The untouched layout must pass first, so that the refusal below can come only from the two
  // assignments that follow.
  EXPECT_NO_THROW(
      tools::LevelCheck::Require(assets, tools::LevelTemplateWriter::Write(level, layout), "ok"));
  // dependentOn holds indices into bottles: 0 waits for 1 and 1 waits for 0. It is the "Left" and
  // "Right" loop of the test above, put in where the reader of blockers no longer looks.
  layout.bottles[0].dependentOn = {1};
  layout.bottles[1].dependentOn = {0};
  const json looped = tools::LevelTemplateWriter::Write(level, layout);
  // Stays empty if Require() lets the loop through, and the search below then fails.
  std::string fault;
  try {
    tools::LevelCheck::Require(assets, looped, "Looped.json");
  } catch (const tools::LevelAuthoringError& e) {
    fault = e.what();
  }
  EXPECT_NE(fault.find("_dependentOn: the bottle waits for itself"), std::string::npos) << fault;
  EXPECT_TRUE(assets.Errors().empty()) << "the check keeps its faults to itself";
}

}  // namespace
