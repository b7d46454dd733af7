/*
 * Checks the layer shapes, platform arrangements, tape orders and hand-set blockers that a level
 * generator accepts, and the messages it gives for bad input. Small JSON parameter sets go in two
 * ways: one layer at a time through the layer reader, or whole through the generator. A generated
 * level is then parsed and laid out again, so the checks run on the bottles and tapes that come
 * out and not on the generator's own account of them. Distances are worked by hand from a pitch of
 * 1.1 between bottle centres and a bottle radius of 0.5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tests/tools/ShippedContentTest.h"
#include "tools/CompactLevel.h"
#include "tools/GeneratorLayers.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCatalog.h"
#include "tools/LevelGenerator.h"
#include "tools/LevelLayout.h"
#include "tools/LevelLimits.h"

using nlohmann::json;

namespace {

// Helpers come in pairs: Layer and Generate return the result, while LayerFault and Fault return
// the text of the authoring error, so that a test can search it.
class GeneratorVocabularyTest : public tools_testing::ShippedContentTest {
 protected:
  // Built from the inherited assets, which exist by then because the base class is constructed
  // before this member.
  tools::LevelCatalog catalog = tools::LevelCatalog::FromContent(assets);

  // The count comes back through the reference, so a caller that wants the figure for one layer
  // alone has to start it at 0. The file name and "/layer" are what the expected messages begin
  // with.
  std::vector<tools::GeneratorLayer> Layer(const json& node, int& bottles) {
    return tools::ReadGeneratorLayer(node, "Gen.json", "/layer", bottles, catalog);
  }
  // Only LevelAuthoringError is caught. Another exception type leaves the helper and fails the
  // test, so a crash in the reader can't pass for a refusal.
  std::string LayerFault(const json& node) {
    int bottles = 0;
    try {
      Layer(node, bottles);
    } catch (const tools::LevelAuthoringError& e) {
      return e.what();
    }
    return "";
  }
  // A complete parameter set with one platform. Tests overwrite single keys of it, so what they
  // leave alone stays valid and a fault can be put down to the key they changed.
  static json Params(json layers, int cells = 5) {
    return {{"name", "Gen"},
            {"seed", 3},
            {"colors", {"Red", "Blue", "Green"}},
            {"bottleKinds", {"Regular"}},
            {"platforms", {{{"layers", std::move(layers)}}}},
            {"cells", cells},
            {"loseCondition", "Other"},
            {"randomWin", {0.0, 1.0}},
            {"attempts", 30}};
  }
  tools::LevelGenerator::Outcome Generate(const json& params) {
    return tools::LevelGenerator::Generate(params, "Gen.json", assets);
  }
  // Runs the whole generation and drops the level. Use it for faults that need more than one layer
  // to show, such as platforms that overlap or a bad tape order.
  std::string Fault(const json& params) {
    try {
      Generate(params);
    } catch (const tools::LevelAuthoringError& e) {
      return e.what();
    }
    return "";
  }
  // Reads the generated document through the same parser as a hand-written level, so a level the
  // parser refuses makes the test fail here with an exception.
  tools::LevelLayout Layout(const json& level) {
    return tools::LevelLayout::Build(tools::CompactLevel::Parse(level, "Gen.json"), catalog);
  }
};

// Smallest distance between two different points, each pair compared once. With fewer than two
// points there is no pair and 1e9 comes back, so a one-bottle layer passes a minimum-distance
// check.
float MinGap(const std::vector<glm::vec2>& at) {
  float gap = 1e9f;
  for (size_t a = 0; a < at.size(); ++a) {
    for (size_t b = 0; b < a; ++b) gap = std::min(gap, glm::distance(at[a], at[b]));
  }
  return gap;
}

// Each shape gives the bottles it names, centred on the board's line, none overlapping.
TEST_F(GeneratorVocabularyTest, ShapesGiveTheirBottles) {
  // The bottles field is the total over the repeated layers, not the number on one layer.
  struct Case {
    const char* what;
    json layer;
    int bottles;
    int layers;
  };
  // The counts follow from the shapes. A hollow 4 by 3 grid loses its 2 by 1 inside, 12 - 2 = 10.
  // A diamond of size 4 has rows of 1, 2, 3, 4, 3, 2, 1, which is 16, and hollow it loses the
  // inner 4, leaving 12. A triangle of size 4 is 1 + 2 + 3 + 4 = 10, and a cross with arm 2 is
  // four arms of 2 and the centre, 9.
  const Case cases[] = {
      {"grid", {{"shape", "grid"}, {"columns", 4}, {"rows", 2}}, 8, 1},
      {"hollow grid", {{"shape", "grid"}, {"columns", 4}, {"rows", 3}, {"hollow", true}}, 10, 1},
      {"bricks", {{"shape", "grid"}, {"columns", 3}, {"rows", 3}, {"stagger", true}}, 9, 1},
      {"ring", {{"shape", "ring"}, {"count", 6}, {"radius", 1.5}}, 6, 1},
      {"arc", {{"shape", "ring"}, {"count", 5}, {"radius", 2}, {"arc", 180}}, 5, 1},
      {"diamond", {{"shape", "diamond"}, {"size", 3}}, 9, 1},
      {"hollow diamond", {{"shape", "diamond"}, {"size", 4}, {"hollow", true}}, 12, 1},
      {"triangle", {{"shape", "triangle"}, {"size", 4}}, 10, 1},
      {"cross", {{"shape", "cross"}, {"arm", 2}}, 9, 1},
      {"points", {{"shape", "points"}, {"points", {{0, 0}, {1, 0}, {0.5, 1}}}}, 3, 1},
      {"tower", {{"shape", "grid"}, {"columns", 1}, {"rows", 1}, {"repeat", 4}}, 4, 4},
      {"offset", {{"shape", "grid"}, {"columns", 2}, {"rows", 1}, {"offset", {0.5, 0.5}}}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int bottles = 0;
    const auto layers = Layer(c.layer, bottles);
    EXPECT_EQ(bottles, c.bottles);
    // An assertion and not an expectation, because the lines below read layers[0].
    ASSERT_EQ(static_cast<int>(layers.size()), c.layers);
    // Takes the first layer as the measure for the others: the tower gives 4 layers of 1 location,
    // 4 in all.
    EXPECT_EQ(static_cast<int>(layers.size() * layers[0].locations.size()), c.bottles);
    // Centres one diameter apart (0.5 + 0.5) touch without overlapping; the small allowance is for
    // float rounding.
    EXPECT_GE(MinGap(layers[0].locations), 1.0f - 1e-4f);
  }
  // Where the shapes put things: bricks shift every other row, an arc ends where it says.
  int n = 0;
  // Locations run row by row, so in a grid of two columns index 2 is the first bottle of the
  // second row. The stagger moves it half a pitch, 1.1 / 2 = 0.55.
  const auto bricks = Layer({{"shape", "grid"}, {"columns", 2}, {"rows", 2}, {"stagger", true}}, n);
  EXPECT_NEAR(bricks[0].locations[2].x - bricks[0].locations[0].x, 0.55f, 1e-5f);
  // Three bottles over 180 degrees stand at 0, 90 and 180, so the last has x = 2 * cos(180) = -2.
  // Spacing them as on a closed ring would stop short of the end.
  const auto arc =
      Layer({{"shape", "ring"}, {"count", 3}, {"radius", 2}, {"arc", 180}, {"start", 0}}, n);
  EXPECT_NEAR(arc[0].locations.back().x, -2.0f, 1e-4f);
  // An offset is counted in pitches and not in world units: 0.5 * 1.1 = 0.55 for a bottle that
  // would otherwise stand at 0.
  const auto offset =
      Layer({{"shape", "grid"}, {"columns", 1}, {"rows", 1}, {"offset", {0.5, 0}}}, n);
  EXPECT_NEAR(offset[0].locations[0].x, 0.55f, 1e-5f);
}

TEST_F(GeneratorVocabularyTest, MalformedLayersNameTheField) {
  struct Case {
    json layer;
    const char* message;
  };
  // Several cases sit just past one rule while keeping the others. The 8 by 8 grid has exactly the
  // 64 bottles a layer may hold, so only its repeat breaks the level's total. The ring of 8 at
  // radius 0.5 has neighbours 2 * 0.5 * sin(22.5) = 0.38 apart, well under a diameter. The last
  // two tell a field that belongs to another shape from a key that no shape has.
  const Case cases[] = {
      {{{"shape", "star"}}, "/layer/shape: expected one of grid, ring, diamond, triangle"},
      {{{"shape", "points"}, {"points", {{0, 0}, {0.5, 0}}}},
       "/layer: bottles 0 and 1 of the layer overlap"},
      {{{"shape", "ring"}, {"count", 8}, {"radius", 0.5}},
       "/layer: bottles 0 and 1 of the layer overlap"},
      {{{"shape", "grid"}, {"pitch", 0.5}}, "/layer/pitch: expected a number from 1 to 3"},
      {{{"shape", "grid"}, {"columns", 9}, {"rows", 8}},
       "/layer: expected at most 64 bottles on a layer, got 72"},
      {{{"shape", "points"}}, "/layer/points: missing"},
      {{{"shape", "grid"}, {"repeat", 0}}, "/layer/repeat: expected a whole number from 1"},
      {{{"shape", "grid"}, {"columns", 8}, {"rows", 8}, {"repeat", 2}},
       "/layer: the level has more than 64 bottles by this layer"},
      {{{"shape", "grid"}, {"bottleKinds", {"Huge"}}},
       "/layer/bottleKinds/0: no bottle kind named \"Huge\""},
      {{{"shape", "cross"}, {"size", 2}}, "/layer/size: not a field of a cross layer"},
      {{{"shape", "grid"}, {"colour", 2}}, "/layer/colour: unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer.dump());
    // Searches for the start of the message, so text after the quoted part may change freely. The
    // file name is joined on to pin the pointer to the front.
    EXPECT_NE(LayerFault(c.layer).find(std::string("Gen.json: ") + c.message), std::string::npos)
        << LayerFault(c.layer);
  }
}

// Side by side and staggered platforms never overlap and the row is centred; a board too
// deep for the space before the tray is moved back; overlapping platforms are refused.
TEST_F(GeneratorVocabularyTest, PlatformsStandApartAndOffTheTray) {
  // Five bottles per platform, 4 below and 1 on top, so the three platforms below hold 15.
  const json small = {{{"shape", "grid"}, {"columns", 2}, {"rows", 2}},
                      {{"shape", "grid"}, {"columns", 1}, {"rows", 1}}};
  for (const char* style : {"row", "staggered"}) {
    SCOPED_TRACE(style);
    json params = Params(small);
    params["platforms"] = {{{"layers", small}}, {{"layers", small}}, {{"layers", small}}};
    params["arrangement"] = {{"style", style}, {"gap", 0.5}};
    params["colors"] = {"Red", "Blue", "Green", "Yellow"};
    params["cells"] = 6;
    const auto made = Generate(params);
    const auto layout = Layout(made.level);
    ASSERT_EQ(layout.bottles.size(), 15u);
    float lo = 1e9f, hi = -1e9f, gap = 1e9f;
    std::vector<glm::vec3> world;
    // Bottle positions are relative to their platform, so the platform's own place is added before
    // bottles of different platforms are compared. Height is left out, as only x and z are
    // measured.
    for (const auto& b : layout.bottles) {
      const auto& pos = made.level["platforms"][b.platform]["position"];
      world.push_back(b.localPosition + glm::vec3(pos[0].get<float>(), 0, pos[2].get<float>()));
    }
    for (size_t a = 0; a < world.size(); ++a) {
      lo = std::min(lo, world[a].x);
      hi = std::max(hi, world[a].x);
      for (size_t b = 0; b < a; ++b) {
        // Pairs on one platform must be skipped: neighbours there are 1.1 apart and would hide the
        // wider space between platforms.
        if (layout.bottles[a].platform != layout.bottles[b].platform)
          gap = std::min(gap, glm::distance(glm::vec2(world[a].x, world[a].z),
                                            glm::vec2(world[b].x, world[b].z)));
      }
    }
    EXPECT_NEAR(lo, -hi, 1e-4f) << "centred";
    // Measured from centre to centre: radius 0.5, the asked gap 0.5 and radius 0.5 again make 1.5.
    EXPECT_GE(gap, 1.5f - 1e-4f) << "two radii and the gap between platforms";
    const float z0 = made.level["platforms"][0]["position"][2].get<float>();
    const float z1 = made.level["platforms"][1]["position"][2].get<float>();
    // Compares two truth values, so it fails both when the staggered style leaves the second
    // platform level with the first and when the plain row moves it back.
    EXPECT_EQ(z1 > z0 + 1, std::string(style) == "staggered");
  }

  // Six rows are 5 * 1.1 = 5.5 deep. Centred on z = 0, the front row would stand at -2.75, so the
  // platform has to move back by 2.25 to bring it to -0.5.
  const auto deep = Generate(Params({{{"shape", "grid"}, {"columns", 3}, {"rows", 6}}}, 6));
  float front = 1e9f;
  for (const auto& platform : deep.level["platforms"]) {
    for (const auto& layer : platform["layers"]) {
      for (const auto& at : layer["locations"])
        front = std::min(front, platform["position"][2].get<float>() + at[1].get<float>());
    }
  }
  EXPECT_NEAR(front, -0.5f, 1e-4f) << "the front row stops short of the tray";

  // Platform 0 has bottles out to x = 0.55 and platform 1 starts at 1.2 - 0.55 = 0.65, so the two
  // nearest are only 0.1 apart. Each platform on its own is valid.
  json overlapping = Params(small);
  overlapping["platforms"] = {{{"position", {0, 0, 0}}, {"layers", small}},
                              {{"position", {1.2, 0, 0}}, {"layers", small}}};
  EXPECT_NE(Fault(overlapping).find("/platforms/1: its bottles overlap those of platform 0"),
            std::string::npos)
      << Fault(overlapping);
}

// A board of forty bottles on four layers is made and proved like any other.
TEST_F(GeneratorVocabularyTest, FortyBottles) {
  // 20 + 12 + 6 + 2 = 40 bottles. Each layer has one column and one row less than the layer below,
  // which puts its bottles over the gaps there.
  json params = Params({{{"shape", "grid"}, {"columns", 5}, {"rows", 4}},
                        {{"shape", "grid"}, {"columns", 4}, {"rows", 3}},
                        {{"shape", "grid"}, {"columns", 3}, {"rows", 2}},
                        {{"shape", "grid"}, {"columns", 2}, {"rows", 1}}},
                       7);
  params["colors"] = {"Red", "Blue", "Green", "Yellow", "Pink", "Teal"};
  params["bottleKinds"] = {"Regular", "Regular", "Tall"};
  params["tapeRuns"] = {1, 2, 3, 4, 5};
  params["tapeOrder"] = "alternating";
  params["seed"] = 40;
  const auto made = Generate(params);
  EXPECT_EQ(made.result.verdict, tools::SolveVerdict::Winnable);
  const auto layout = Layout(made.level);
  EXPECT_EQ(layout.bottles.size(), 40u);
  // Counts bottles that have at least one blocker, however many they have. Even the corners of the
  // lowest layer count: the one at (2.2, 1.65) lies under (1.65, 1.1), about 0.78 away and so
  // within a diameter.
  int covered = 0;
  for (const auto& b : layout.bottles) covered += !b.dependentOn.empty();
  EXPECT_EQ(covered, 40 - 2) << "all but the top layer's two wait for another";
}

// Lengths of maximal same-colour stretches of a line, head first.
std::vector<int> Runs(const json& order) {
  // For a line Red, Red, Blue, Red the result is 2, 1, 1; an empty line gives no runs.
  std::vector<int> runs;
  for (size_t i = 0; i < order.size(); ++i) {
    // The test for the first tape has to come first: it keeps order[i - 1] in range and makes sure
    // there is a run to count into.
    if (i == 0 || order[i] != order[i - 1]) runs.push_back(0);
    ++runs.back();
  }
  return runs;
}

// Runs drawn from the asked lengths, in each asked order; every level kept is proved, and
// its line is the one the authoring step builds.
TEST_F(GeneratorVocabularyTest, TapeRunsAndOrders) {
  // Eight bottles with three on top. The offset moves the top row half a pitch, straight along one
  // of the two lower rows; the other row is 1.1 away and stays uncovered. That gives colours
  // different depths, which the deepFirst and topFirst checks rely on.
  const json board = {{{"shape", "grid"}, {"columns", 4}, {"rows", 2}},
                      {{"shape", "grid"}, {"columns", 3}, {"rows", 1}, {"offset", {0, 0.5}}}};
  for (const char* order : {"shuffled", "alternating", "interleaved", "deepFirst", "topFirst"}) {
    SCOPED_TRACE(order);
    json params = Params(board, 6);
    params["bottleKinds"] = {"Regular", "Tall"};
    params["colors"] = {"Red", "Blue", "Green", "Yellow"};
    params["tapeRuns"] = {1, 2, 4};
    params["tapeOrder"] = order;
    const auto made = Generate(params);
    EXPECT_EQ(made.result.verdict, tools::SolveVerdict::Winnable);
    const auto layout = Layout(made.level);
    // Colours of the laid-out tapes, head first, held as JSON so they compare directly with the
    // order in the document.
    json line = json::array();
    for (const auto& t : layout.tapes) line.push_back(t.color);
    // A shuffled level stores only group sizes and leaves the order to the layout step, so there
    // is no order to compare and the remaining checks are skipped. The limit of 4 is the longest
    // length asked for.
    if (std::string(order) == "shuffled") {
      EXPECT_FALSE(made.level["tapes"].contains("order"));
      for (const auto& g : made.level["tapes"]["groups"]) EXPECT_LE(g["size"].get<int>(), 4);
      continue;
    }
    EXPECT_EQ(made.level["tapes"]["order"], line);
    const auto runs = Runs(line);
    // None of the asked lengths 1, 2 and 4 divides by three, so at least one run must show it. A
    // line cut in whole threes would fail here.
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](int r) { return r % 3 != 0; }));
    if (std::string(order) == "alternating" || std::string(order) == "interleaved") {
      // Only the tail, once a single colour is left, holds more than one run in a row.
      EXPECT_LE(*std::max_element(runs.begin(), runs.end() - 1), 4) << line.dump();
    }
    if (std::string(order) == "topFirst") {
      std::set<std::string> colours;
      for (const auto& c : line) colours.insert(c.get<std::string>());
      EXPECT_EQ(runs.size(), colours.size()) << "each colour in one stretch: " << line.dump();
      // Free means that no bottle blocks it, so the first tapes in the line have somewhere to go
      // from the start.
      bool free = false;
      for (const auto& b : layout.bottles)
        free = free || (b.color == line[0] && b.dependentOn.empty());
      EXPECT_TRUE(free) << "the head's colour has a free bottle: " << line.dump();
    }
    if (std::string(order) == "deepFirst") {
      // The head's colour has the most bottles over its bottles on average (two layers:
      // the blockers are all there is over a bottle).
      std::map<std::string, std::pair<int, int>> over;  // blockers, bottles
      for (const auto& b : layout.bottles) {
        over[b.color].first += static_cast<int>(b.dependentOn.size());
        ++over[b.color].second;
      }
      // Blockers per bottle: 2 blockers over 4 bottles gives 0.5. Ask only for colours that some
      // bottle has, since an unknown one would be added with 0 bottles and divide by zero.
      const auto mean = [&](const std::string& c) {
        return static_cast<double>(over[c].first) / over[c].second;
      };
      // Ties are allowed, and the head's colour is also compared with itself.
      for (const auto& [colour, count] : over) EXPECT_GE(mean(line[0]), mean(colour)) << colour;
    }
  }
  json bad = Params(board);
  bad["tapeRuns"] = {2, 0};
  EXPECT_NE(Fault(bad).find("/tapeRuns/1: expected a run length from 1 to 100"), std::string::npos)
      << Fault(bad);
  // The run lengths are made valid again first, so that the earlier fault can't be reported in
  // place of the tape order's.
  bad["tapeRuns"] = {2};
  bad["tapeOrder"] = "backwards";
  EXPECT_NE(Fault(bad).find("/tapeOrder: expected one of shuffled"), std::string::npos);
}

// Hand-set links come on top of the places' blockers, close no loop and stay proved.
TEST_F(GeneratorVocabularyTest, HandSetBlockers) {
  const json board = {{{"shape", "grid"}, {"columns", 4}, {"rows", 2}},
                      {{"shape", "grid"}, {"columns", 3}, {"rows", 1}}};
  struct Case {
    const char* pattern;
    int links;
    int platforms;
  };
  // The links fit the board: a chain of two links needs three bottles, just what the upper layer
  // has, and links across need a second platform.
  const Case cases[] = {{"random", 3, 1}, {"chain", 2, 1}, {"across", 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    json params = Params(board, 6);
    params["platforms"] = json::array();
    for (int i = 0; i < c.platforms; ++i) params["platforms"].push_back({{"layers", board}});
    if (c.platforms > 1) params["arrangement"] = {{"style", "row"}};
    params["handBlockers"] = {{"links", c.links}, {"pattern", c.pattern}};
    params["colors"] = {"Red", "Blue", "Green", "Yellow"};
    const auto made = Generate(params);
    EXPECT_EQ(made.result.verdict, tools::SolveVerdict::Winnable);
    const auto layout = Layout(made.level);
    // Links no place gives: the blocker does not cover the bottle.
    int hand = 0;
    // Hand-set links share the dependentOn list with those that come from position, so they are
    // told apart by geometry.
    for (const auto& b : layout.bottles) {
      for (int d : b.dependentOn) {
        const auto& o = layout.bottles[static_cast<size_t>(d)];
        // A positional blocker is on the same platform, in a higher layer, and overlaps the bottle
        // seen from above. If one of the three is missing, the link must have been set by hand.
        const bool covers =
            o.platform == b.platform && o.layer > b.layer &&
            tools::LevelLayout::Covers({o.localPosition.x, o.localPosition.z},
                                       {b.localPosition.x, b.localPosition.z}, 0.5f);
        if (covers) continue;
        ++hand;
        if (std::string(c.pattern) == "across") {
          EXPECT_NE(o.platform, b.platform);
        }
        if (std::string(c.pattern) == "chain") {
          EXPECT_EQ(o.layer, 1);
          EXPECT_EQ(b.layer, 1);
        }
      }
    }
    // An exact count also shows that no hand-set link repeats a positional one, since such a link
    // would have been skipped above.
    EXPECT_EQ(hand, c.links);
  }
  json one = Params(board);
  one["handBlockers"] = {{"links", 1}, {"pattern", "across"}};
  EXPECT_NE(Fault(one).find("/handBlockers/pattern: \"across\" links bottles of two platforms"),
            std::string::npos)
      << Fault(one);
}

}  // namespace
