/*
 * Checks the way from a compact level document to a finished template: parsing, laying out bottles
 * and tapes, shuffling tape runs and writing nodes. Most tests start from one three-layer board
 * and a small catalog made in memory, change a field or two, and look at the layout, the error
 * text or the written template. The last two tests use the real content instead, to check the
 * catalog read from it and that each compact level loads without a fault. The board's positions,
 * counts and seed are worked into the expected values, so a change to it reaches many tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Template.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tools/CompactLevel.h"
#include "tools/LevelAuthoring.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCatalog.h"
#include "tools/LevelLayout.h"
#include "tools/LevelTemplateWriter.h"
#include "tools/TapeRunShuffler.h"

using nlohmann::json;
using tools::CompactLevel;
using tools::LevelLayout;
using tools::TapeRunShuffler;

namespace {

// Red and Blue come as both kinds, Green only as Regular.
tools::LevelCatalog Catalog() {
  // Made by hand so the expected values don't move when the game's colours do. The two kinds hold
  // 3 and 1 tapes, and those capacities decide how many tapes each colour needs.
  tools::LevelCatalog c;
  c.AddColor("Red", {"Colors/Red", "Tapes/Red", {{"Regular", true}, {"Small", true}}});
  c.AddColor("Blue", {"Colors/Blue", "Tapes/Blue", {{"Regular", true}, {"Small", true}}});
  c.AddColor("Green", {"Colors/Green", "", {{"Regular", true}}});
  c.AddBottleKind("Regular", {"Bottles/Regular", 3});
  c.AddBottleKind("Small", {"Bottles/Small", 1});
  return c;
}

// One pose serves all three cameras, as the tests look at where the poses are written and not at
// their values.
json Pose() {
  return {{"position", {0, 10, -8}}, {"rotation", {50, 0, 0}}, {"fov", 40}};
}

// Three layers over one row of bottles:
//   layer 2:                    C0 (1, 0)            C1 (4, 0)
//   layer 1:             B0 (1, 0)
//   layer 0:   A0 (0, 0)          A1 (2, 0)          A2 (4, 0)
// B0 sits over A0 and A1; C0 sits over B0 (and over A0, A1 further down); C1 sits over A2
// across the gap in layer 1.
json ThreeLayers() {
  // The footprint radius of 0.6 matters: bottles cover each other when closer than 1.2, so B0 at x
  // = 1 covers both A0 and A1, each 1 away. With 0.5 they would only touch and B0 would block
  // nothing. The top layer has three locations for two bottles on purpose, and no tape groups are
  // given, so the tapes are worked out from the bottles.
  return {
      {"name", "Row"},
      {"seed", 3},
      {"templates",
       {{"bottle", "Board/Bottle"},
        {"tape", "Board/Tape"},
        {"cell", "Board/Cell"},
        {"track", "Board/Track"},
        {"bottleTapePieces", {"Pivot/Piece0", "Pivot/Piece1"}}}},
      {"level", {{"loseCondition", "Other"}}},
      {"camera", {{"initAp", Pose()}, {"ap", Pose()}, {"win", Pose()}}},
      {"tray",
       {{"cells",
         {{{"position", {-1, 0, -3}}},
          {{"position", {0, 0, -3}}},
          {{"position", {1, 0, -3}}, {"locked", true}}}}}},
      {"platforms",
       {{{"footprintRadius", 0.6},
         {"layers",
          {{{"height", 0},
            {"locations", {{0, 0}, {2, 0}, {4, 0}}},
            {"groups", {{{"color", "Red"}, {"bottleType", "Regular"}, {"amount", 2}}}},
            {"bottles", {{{"color", "Blue"}, {"bottleType", "Small"}}}}},
           {{"height", 1},
            {"locations", {{1, 0}}},
            {"bottles", {{{"color", "Blue"}, {"bottleType", "Regular"}}}}},
           {{"height", 2},
            {"locations", {{1, 0}, {4, 0}, {9, 9}}},
            {"bottles",
             {{{"color", "Green"}, {"bottleType", "Regular"}},
              {{"color", "Red"}, {"bottleType", "Small"}}}}}}}}}},
      {"tapes", {{"targetGroupSize", 2}}},
  };
}

LevelLayout Layout(const json& doc) {
  return LevelLayout::Build(CompactLevel::Parse(doc, "Row.json"), Catalog());
}

// Names a bottle by layer and location, so expectations don't depend on its index in the list. The
// platform is not part of the name, so this is unique only on a board with one platform.
std::string Describe(const LevelLayout& layout, int bottle) {
  const auto& b = layout.bottles[static_cast<size_t>(bottle)];
  return "L" + std::to_string(b.layer) + "#" + std::to_string(b.location);
}

// A colour with no tapes is absent from the result, not listed with 0.
std::map<std::string, int> Count(const std::vector<LevelLayout::Tape>& tapes) {
  std::map<std::string, int> n;
  for (const auto& t : tapes) ++n[t.color];
  return n;
}

// Takes the document through the whole authoring step, so faults from parsing and from laying out
// are both caught. The text for success is a fixed phrase that a test can compare with.
std::string AuthoringError(const json& doc) {
  try {
    tools::LevelAuthoring::Author(doc, "Row.json", Catalog());
  } catch (const tools::LevelAuthoringError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(LevelLayoutTest, CoverIsAnOverlapOfFootprintsSeenFromAbove) {
  // Two circles of one radius overlap when their centres are less than two radii apart; exactly
  // two radii is not a cover. At radius 0.5, (0.7, 0.72) is about 1.004 away and just misses,
  // while at 0.8 a distance of 1.5 is still under 1.6.
  struct Case {
    glm::vec2 upper, lower;
    float radius;
    bool covers;
  } cases[] = {
      {{0, 0}, {0, 0}, 0.5f, true},     // straight above
      {{0, 0}, {0.9f, 0}, 0.5f, true},  // mostly beside, still overlapping
      {{0, 0}, {0, -0.99f}, 0.5f, true},
      {{0, 0}, {1, 0}, 0.5f, false},  // side by side, touching only
      {{0, 0}, {0.7f, 0.72f}, 0.5f, false},
      {{0, 0}, {3, 3}, 0.5f, false},
      {{0, 0}, {1.5f, 0}, 0.8f, true},  // a wider footprint reaches further
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevelLayout::Covers(c.upper, c.lower, c.radius), c.covers)
        << c.upper.x << "," << c.upper.y << " over " << c.lower.x << "," << c.lower.y;
  }
}

TEST(LevelLayoutTest, BlockersComeFromTheNearestCoveringLayerAbove) {
  LevelLayout layout = Layout(ThreeLayers());
  std::map<std::string, std::vector<std::string>> blockers;
  for (size_t i = 0; i < layout.bottles.size(); ++i) {
    // Taking the reference adds the entry even if the bottle has no blockers, so free bottles
    // appear with an empty list, as the expected map has them.
    auto& list = blockers[Describe(layout, static_cast<int>(i))];
    for (int d : layout.bottles[i].dependentOn) list.push_back(Describe(layout, d));
  }
  // C0 is only 1 away from A0 and A1 and would cover them too, but the search stops at the first
  // layer above that has a cover. For A2 the nearest bottle in layer 1 is 3 away, so the search
  // goes on up to C1.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"L0#0", {"L1#0"}},                      // not also C0: B0 is nearer
      {"L0#1", {"L1#0"}}, {"L0#2", {"L2#1"}},  // over the gap in layer 1
      {"L1#0", {"L2#0"}}, {"L2#0", {}},       {"L2#1", {}},
  };
  EXPECT_EQ(blockers, expected);
  // The third location of the top layer stays empty.
  EXPECT_EQ(layout.layerBottles[0][2].size(), 2u);
}

TEST(LevelLayoutTest, GroupsFillLocationsBeforeSingleBottlesWithTheirKindsCapacity) {
  LevelLayout layout = Layout(ThreeLayers());
  // Stops the test when the count is wrong, since the loop below reads three entries.
  ASSERT_EQ(layout.layerBottles[0][0].size(), 3u);
  struct Expect {
    const char* color;
    const char* kind;
    int capacity;
    // Layer locations are x and z; the middle value is the layer's height, 0 here.
    glm::vec3 at;
  } expected[] = {{"Red", "Regular", 3, {0, 0, 0}},
                  {"Red", "Regular", 3, {2, 0, 0}},
                  {"Blue", "Small", 1, {4, 0, 0}}};
  for (size_t i = 0; i < 3; ++i) {
    // layerBottles holds indexes into the layout's bottle list, in the order the locations were
    // filled.
    const auto& b = layout.bottles[static_cast<size_t>(layout.layerBottles[0][0][i])];
    EXPECT_EQ(b.color, expected[i].color);
    EXPECT_EQ(b.bottleType, expected[i].kind);
    EXPECT_EQ(b.capacity, expected[i].capacity);
    EXPECT_EQ(b.localPosition, expected[i].at);
  }
}

TEST(LevelLayoutTest, DerivedTapesMatchEveryColoursNeedInRunsNoLongerThanTheTarget) {
  LevelLayout layout = Layout(ThreeLayers());
  // Red: 3 + 3 + 1, Blue: 1 + 3, Green: 3.
  EXPECT_EQ(Count(layout.tapes),
            (std::map<std::string, int>{{"Red", 7}, {"Blue", 4}, {"Green", 3}}));
  // Configs come one per colour, in the order a player meets them (top layer first).
  ASSERT_EQ(layout.groupConfigs.size(), 3u);
  EXPECT_EQ(layout.groupConfigs[0].color, "Green");
  EXPECT_EQ(layout.groupConfigs[1].color, "Red");
  EXPECT_EQ(layout.groupConfigs[2].color, "Blue");
  int run = 0;
  for (size_t i = 0; i < layout.tapes.size(); ++i) {
    // Counts the current stretch of one colour, starting again at 1 when the colour changes or at
    // the first tape.
    run = (i > 0 && layout.tapes[i].color == layout.tapes[i - 1].color) ? run + 1 : 1;
    // Two runs of one colour may end up side by side, but no more than 2 + 2.
    EXPECT_LE(run, 4) << "tape " << i;
  }
}

TEST(LevelLayoutTest, TapesArePlacedHeadFirstAlongTheTrack) {
  json doc = ThreeLayers();
  doc["tapes"]["spacing"] = 0.5;
  doc["tapes"]["headDistance"] = 2;
  LevelLayout layout = Layout(doc);
  // Seven Red, four Blue and three Green tapes.
  ASSERT_EQ(layout.tapes.size(), 14u);
  for (size_t i = 0; i < layout.tapes.size(); ++i) {
    // Each tape stands one spacing further back than the one before. The last of the 14 is at 2 -
    // 0.5 * 13 = -4.5, so distances may go below zero.
    EXPECT_FLOAT_EQ(layout.tapes[i].distance, 2.0f - 0.5f * static_cast<float>(i));
    EXPECT_EQ(layout.tapes[i].colorPath, "Colors/" + layout.tapes[i].color);
  }
}

TEST(LevelLayoutTest, TheShuffleRepeatsForOneSeed) {
  // One letter per tape is enough, because the three colours have different initials.
  auto order = [](int seed) {
    json doc = ThreeLayers();
    doc["seed"] = seed;
    std::string colors;
    for (const auto& t : Layout(doc).tapes) colors += t.color[0];
    return colors;
  };
  EXPECT_EQ(order(3), order(3));
  // Asks only that eight seeds don't all agree. Two given seeds may happen to produce the same
  // order, so comparing a single pair would be fragile.
  std::set<std::string> seen;
  for (int seed = 0; seed < 8; ++seed) seen.insert(order(seed));
  EXPECT_GT(seen.size(), 1u) << "the seed changes nothing";
}

TEST(LevelLayoutTest, RefusesTapesThatDoNotMatchTheBottlesNamingEachColour) {
  // The bottles need 7 Red, 4 Blue and 3 Green tapes. The second case also adds up to 14, which
  // shows that the check goes colour by colour, and it expects both wrong colours in one message.
  struct Case {
    json groups;
    std::vector<std::string> mustSay;
  } cases[] = {
      {json::array({{{"size", 6}, {"color", "Red"}},
                    {{"size", 4}, {"color", "Blue"}},
                    {{"size", 3}, {"color", "Green"}}}),
       {"/tapes", "colour \"Red\" has 6 tapes but its bottles need 7"}},
      {json::array({{{"size", 7}, {"color", "Red"}},
                    {{"size", 5}, {"color", "Blue"}},
                    {{"size", 2}, {"color", "Green"}}}),
       {"colour \"Blue\" has 5 tapes but its bottles need 4",
        "colour \"Green\" has 2 tapes but its bottles need 3"}},
      {json::array({{{"size", 7}, {"color", "Red"}}, {{"size", 4}, {"color", "Blue"}}}),
       {"colour \"Green\" has 0 tapes but its bottles need 3"}},
  };
  for (const auto& c : cases) {
    json doc = ThreeLayers();
    doc["tapes"]["groups"] = c.groups;
    std::string error = AuthoringError(doc);
    for (const auto& s : c.mustSay) EXPECT_NE(error.find(s), std::string::npos) << error;
  }
  // Tapes of a colour that no bottle has are refused as well.
  json doc = ThreeLayers();
  // The exact amounts are accepted first, so the refusal after the next change must come from that
  // change.
  doc["tapes"]["groups"] = json::array({{{"size", 7}, {"color", "Red"}},
                                        {{"size", 4}, {"color", "Blue"}},
                                        {{"size", 3}, {"color", "Green"}}});
  EXPECT_EQ(AuthoringError(doc), "(no error)");
  // Makes the only Green bottle Blue. Three Green tapes are left without a bottle, and Blue is now
  // short as well, but only the Green message is looked for.
  doc["platforms"][0]["layers"][2]["bottles"][0]["color"] = "Blue";
  EXPECT_NE(AuthoringError(doc).find("colour \"Green\" has 3 tapes but its bottles need 0"),
            std::string::npos);
}

TEST(LevelLayoutTest, BadCompactLevelsAreRefusedWithWhereAndWhat) {
  struct Case {
    // A JSON pointer to the one place that each case spoils in an otherwise valid document.
    const char* pointer;  // into ThreeLayers()
    json value;           // null removes the key
    const char* mustSay;
  } cases[] = {
      {"/tray", nullptr, "Row.json: /tray: missing"},
      {"/platforms/0/layers/0/colour", "Red", "/platforms/0/layers/0/colour: unknown key"},
      {"/platforms/0/layers/0/groups/0/amount", 3,
       "/platforms/0/layers/0: 4 bottles but only 3 locations"},
      {"/platforms/0/layers/0/groups/0/color", "Mauve",
       "/platforms/0/layers/0/groups/0/color: no colour named \"Mauve\""},
      {"/platforms/0/layers/1/bottles/0/bottleType", "Huge",
       "/platforms/0/layers/1/bottles/0/bottleType: no bottle kind named \"Huge\""},
      {"/platforms/0/layers/2/bottles/0/bottleType", "Small",
       "/platforms/0/layers/2/bottles/0: colour \"Green\" has no materials for bottle kind "
       "\"Small\""},
      {"/platforms/0/layers/0/locations/1", json::array({1}),
       "/platforms/0/layers/0/locations/1: expected a list of 2 numbers"},
      {"/level/loseCondition", "Never", "/level/loseCondition: expected one of Moves, Time, Other"},
      {"/tapes/targetGroupSize", 0, "/tapes/targetGroupSize: expected a whole number from 1"},
      {"/tray/cells", json::array(), "/tray/cells: expected at least one cell"},
      {"/templates/bottle", "", "/templates/bottle: expected a non-empty text"},
      {"/camera/win/position", nullptr, "/camera/win/position: missing"},
      {"/templates/bottleTapePieces", json::array({""}),
       "/templates/bottleTapePieces/0: expected a child path"},
  };
  // Each case gets a fresh document, so faults don't add up.
  for (const auto& c : cases) {
    json doc = ThreeLayers();
    json::json_pointer at(c.pointer);
    if (c.value.is_null()) {
      // A key can only be erased through its parent, so the pointer is split into the parent and
      // its last part.
      doc.at(at.parent_pointer()).erase(at.back());
    } else {
      // Writing through the pointer creates a key that isn't there yet, which is how the misspelt
      // "colour" gets into the layer.
      doc[at] = c.value;
    }
    std::string error = AuthoringError(doc);
    EXPECT_NE(error.find(c.mustSay), std::string::npos) << c.pointer << ": " << error;
  }
}

TEST(TapeRunShufflerTest, CutsConfigsIntoRunsOfTheTargetSize) {
  struct Case {
    int size, target;
    // Full runs come first and the remainder last: 7 cut by 3 gives 3, 3, 1. A config smaller than
    // the target stays one run, as 2 cut by 5 does.
    std::vector<int> runs;
  } cases[] = {{7, 3, {3, 3, 1}}, {3, 3, {3}}, {2, 5, {2}}, {4, 1, {1, 1, 1, 1}}};
  for (const auto& c : cases) {
    std::vector<int> sizes;
    for (const auto& r : TapeRunShuffler::Cut({{c.size, "Red"}}, c.target)) sizes.push_back(r.size);
    EXPECT_EQ(sizes, c.runs) << c.size << " by " << c.target;
  }
}

TEST(TapeRunShufflerTest, WithoutWholeShufflesRunsOnlyMoveInsideTheirWindow) {
  std::vector<TapeRunShuffler::Config> configs;
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G"};
  // Each config has size 1 and its own letter, so it makes one run, and the letters read in order
  // show where each run went.
  for (const char* n : names) configs.push_back({1, n});

  engine::Random random(11);
  // With 0 as the second setting the order comes back as it went in, though the third is 3. Below,
  // a 3 in second place lets runs trade places within groups of three.
  auto keep = TapeRunShuffler::Order(configs, {1, 0, 3, 0}, random);
  std::string kept;
  for (const auto& r : keep) kept += r.color;
  EXPECT_EQ(kept, "ABCDEFG");

  bool moved = false;
  // One shuffle may leave the order as it was, so twenty seeds are tried and only one of them has
  // to move something.
  for (uint64_t seed = 0; seed < 20; ++seed) {
    engine::Random r(seed);
    auto runs = TapeRunShuffler::Order(configs, {1, 3, 2, 0}, r);
    std::string order;
    for (const auto& run : runs) order += run.color;
    moved = moved || order != "ABCDEFG";
    // Windows [0, 3), [3, 6), [6, 7) keep their members.
    std::string w0 = order.substr(0, 3), w1 = order.substr(3, 3);
    std::sort(w0.begin(), w0.end());
    std::sort(w1.begin(), w1.end());
    // Sorting inside each window undoes allowed moves and nothing else: "CABFDEG" becomes "ABC" +
    // "DEF" + "G" and passes, while a run that crossed into another window would spoil the string.
    EXPECT_EQ(w0 + w1 + order.substr(6), "ABCDEFG") << order;
  }
  EXPECT_TRUE(moved);
}

TEST(LevelTemplateWriterTest, WritesEveryReferenceAsAnIdOfItsNode) {
  json doc = ThreeLayers();
  json templ = tools::LevelAuthoring::Author(doc, "Row.json", Catalog());
  ASSERT_EQ(templ["type"], "Template");
  const json& root = templ["fields"]["root"];

  // The pointers lead into templ, which must stay alive and unchanged while the map is in use.
  std::map<std::string, const json*> nodes;
  // A std::function because the lambda calls itself. Nodes without an id are left out of the map,
  // but their children are still visited.
  std::function<void(const json&)> collect = [&](const json& n) {
    if (n.contains("id")) nodes[n["id"].get<std::string>()] = &n;
    if (n.contains("children")) {
      for (const auto& c : n["children"]) collect(c);
    }
  };
  collect(root);
  // Looks up the node by id, then its component by type. An unknown id throws from at and ends the
  // test, while a missing component is recorded as a failure.
  auto field = [&](const std::string& id, const std::string& type) -> const json& {
    const json* node = nodes.at(id);
    for (const auto& c : (*node)["components"]) {
      if (c["type"] == type) return c["fields"];
    }
    ADD_FAILURE() << id << " has no " << type;
    // The function returns a reference, so the fallback has to outlive the call; a static does.
    static const json none;
    return none;
  };

  // Without a "level" section the root holds the board and its camera poses only.
  json boardOnly = doc;
  boardOnly.erase("level");
  // Stored by value, as the components belong to a temporary template that is gone at the end of
  // the statement.
  const json bare = tools::LevelAuthoring::Author(boardOnly, "Row.json",
                                                  Catalog())["fields"]["root"]["components"];
  ASSERT_EQ(bare.size(), 1u);
  EXPECT_EQ(bare[0]["type"], "LevelCameraSettings");

  // References between nodes are written as plain id strings, which is why they compare with text
  // here.
  EXPECT_EQ(field("level", "Level")["_tapesLine"], "tapesLine");
  EXPECT_EQ(field("level", "Level")["_baseTray"], "tray");
  EXPECT_EQ(field("level", "Level")["_loseCondition"], "Other");
  EXPECT_EQ(field("level", "LevelCameraSettings")["_winCameraConfig"]["Location"], "cameraWin");
  EXPECT_TRUE(nodes.contains("cameraWin"));

  // Cells in order, the third one locked.
  EXPECT_EQ(field("tray", "BaseTray")["_trayCells"], json({"cell0", "cell1", "cell2"}));
  // Cells are instances of a template, so their settings are in the node's overrides under the
  // component's name and not in a component list of their own.
  EXPECT_EQ(nodes.at("cell2")->at("overrides")["#TrayCell"]["_locked"], true);
  EXPECT_EQ(nodes.at("cell0")->at("overrides")["#TrayCell"]["_locked"], false);

  // Every tape named by the line exists, head first, with its colour record.
  const json& line = field("tapesLine", "TapesLine");
  // Laid out a second time from the same document. The seed makes the shuffle repeat, so tape i
  // here is tape i in the template.
  LevelLayout layout = Layout(doc);
  ASSERT_EQ(line["_tapes"].size(), layout.tapes.size());
  for (size_t i = 0; i < layout.tapes.size(); ++i) {
    const json& tape = nodes.at(line["_tapes"][i].get<std::string>())->at("overrides")["#Tape"];
    EXPECT_EQ(tape["_colorName"], layout.tapes[i].color);
    EXPECT_EQ(tape["_colorData"], "Colors/" + layout.tapes[i].color);
    EXPECT_FLOAT_EQ(tape["_length"].get<float>(), layout.tapes[i].distance);
    const json& overrides = nodes.at(line["_tapes"][i].get<std::string>())->at("overrides");
    EXPECT_EQ(overrides["#SplineFollower"]["_spline"], "track/spline");
    if (layout.tapes[i].color == "Green") {
      EXPECT_FALSE(overrides.contains("#SkinnedMeshRenderer")) << "no tape material known";
    } else {
      EXPECT_EQ(overrides["#SkinnedMeshRenderer"]["_materials"],
                json::array({"Tapes/" + layout.tapes[i].color}));
    }
  }
  EXPECT_EQ(line["_bottlesPlatforms"], json({"platform0"}));
  EXPECT_EQ(line["_targetGroupSize"], 2);

  // Layers bottom to top; every bottle and blocker named is a bottle node of the level.
  EXPECT_EQ(field("platform0", "BottlesPlatform")["_layersBottomToTop"],
            json({"p0l0", "p0l1", "p0l2"}));
  // A set, so a bottle listed twice counts once. Comparing its size with the layout's bottle count
  // then shows both a missing and a doubled bottle.
  std::set<std::string> listed;
  for (const char* layer : {"p0l0", "p0l1", "p0l2"}) {
    const json& f = field(layer, "BottlesPlatformLayer");
    for (const auto& b : f["_bottlesInstances"]) {
      const std::string id = b.get<std::string>();
      listed.insert(id);
      const json& bottle = nodes.at(id)->at("overrides")["#Bottle"];
      EXPECT_EQ(nodes.at(id)->at("template"), "Board/Bottle");
      // Checks only that each blocker's node exists; which bottle blocks which is compared for one
      // bottle further down.
      for (const auto& d : bottle["_dependentOn"])
        EXPECT_TRUE(nodes.contains(d.get<std::string>()));
    }
    const json& locations =
        field(f["_bottlesLocations"].get<std::string>(), "BottlesLocationsOnLayer");
    for (const auto& l : locations["_locations"]) EXPECT_TRUE(nodes.contains(l.get<std::string>()));
  }
  EXPECT_EQ(listed.size(), layout.bottles.size());
  // In these ids p is the platform, l the layer and b the bottle within it, so A0 waits for B0 as
  // in the drawing above the board.
  EXPECT_EQ(nodes.at("p0l0b0")->at("overrides")["#Bottle"]["_dependentOn"], json({"p0l1b0"}));
  // The third bottle of the lowest layer is the Small one, with capacity 1.
  EXPECT_EQ(nodes.at("p0l0b2")->at("overrides")["#Bottle"]["_capacity"], 1);
  // Every listed tape piece gets the bottle's tape material; Green has none to give.
  for (const char* piece :
       {"Pivot/Piece0#SkinnedMeshRenderer", "Pivot/Piece1#SkinnedMeshRenderer"}) {
    // A piece inside the bottle is addressed by its child path followed by the component; the
    // paths are those in the document's bottleTapePieces.
    EXPECT_EQ(nodes.at("p0l0b0")->at("overrides")[piece]["_materials"], json::array({"Tapes/Red"}));
    EXPECT_FALSE(nodes.at("p0l2b0")->at("overrides").contains(piece));
  }
  // The Red group's amount as the document gives it. The single Blue bottle on the same layer is
  // not added to it.
  EXPECT_EQ(
      field(
          "p0l0",
          "BottlesPlatformLayer")["_bottleGroupsConfigHolder"]["BottleGroupsConfigs"][0]["Amount"],
      2);
}

TEST(LevelCatalogTest, ReadsTheShippedColoursAndKinds) {
  testing_support::LogCapture quiet;
  engine::AssetStore assets(engine::AssetStore::DefaultRoot());
  auto catalog = tools::LevelCatalog::FromContent(assets);
  // An assertion, since the lines below follow the pointer, and an unknown colour comes back as
  // null.
  ASSERT_NE(catalog.FindColor("Red"), nullptr);
  EXPECT_EQ(catalog.FindColor("Red")->assetPath, "Settings/Colors/Red");
  EXPECT_TRUE(catalog.FindColor("Red")->bottleKinds.contains("Regular"));
  EXPECT_EQ(catalog.FindColor("Red")->tapeMaterialPath, "Materials/Colors/Red Tape");
  ASSERT_NE(catalog.FindBottleKind("Tall"), nullptr);
  EXPECT_EQ(catalog.FindBottleKind("Tall")->capacity, 4);
  EXPECT_EQ(catalog.FindColor("Mauve"), nullptr);
}

// Every compact level beside the shipped content is the game's level of its name, built
// from it at load with no fault: no template file in content/Levels stands in for it.
TEST(LevelAuthoringTest, ShippedCompactLevelsAreTheGamesLevels) {
  testing_support::LogCapture quiet;
  const std::filesystem::path content = BOTTLELIFT_SOURCE_CONTENT;
  engine::AssetStore assets(content);
  // Declared after the asset store it points to, so it is destroyed first.
  game_testing::ScopedSettingsStore settings(&assets);
  int checked = 0;
  // The compact levels are in a folder named levels beside the content folder, not inside it.
  for (const auto& entry : std::filesystem::directory_iterator(content.parent_path() / "levels")) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string path = "Levels/" + entry.path().stem().string();
    // The store must name the compact file itself as the source of this path; a template that took
    // its place would show a different file name.
    EXPECT_EQ(assets.FileName(path), entry.path().generic_string());
    EXPECT_TRUE(assets.Load<engine::Template>(path));
    for (const auto& e : assets.Errors()) ADD_FAILURE() << e.ToString();
    // Cleared after each level, so a fault is reported under the file that caused it and not again
    // for the next ones.
    assets.ClearErrors();
    ++checked;
  }
  // Keeps the test from passing on an empty folder, where the loop would check nothing.
  EXPECT_GE(checked, 4);
}
