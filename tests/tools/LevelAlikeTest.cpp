/*
 * Checks a key that is meant to be equal for levels that differ only by renamed colours or a
 * left-right mirror. A small lopsided level is built as JSON and copies of it are altered; each
 * copy is parsed and laid out, and its key is compared with the original's. The same key is then
 * used to look for pairs among the levels the game lists, leaving out its tutorials.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/data/AssetStore.h"
#include "engine/data/RegularFile.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"
#include "tests/tools/ShippedContentTest.h"
#include "tools/CompactLevel.h"
#include "tools/LevelAlike.h"
#include "tools/LevelCatalog.h"
#include "tools/LevelLayout.h"
#include "tools/SolveRun.h"

using nlohmann::json;

namespace {

// Recolour and Mirror change a document in place, so tests make a fresh fixture for each copy.
class LevelAlikeTest : public tools_testing::ShippedContentTest {
 protected:
  tools::LevelCatalog catalog = tools::LevelCatalog::FromContent(assets);

  // The layout is built from the same parsed level that goes into the key, so both describe one
  // document. A document that breaks a level rule throws here, which means altered copies must
  // still be valid levels.
  std::string Key(const json& document, const std::string& file = "Alike.json") {
    const auto level = tools::CompactLevel::Parse(document, file);
    return tools::AlikeKey(level, tools::LevelLayout::Build(level, catalog));
  }

  // Two platforms, lopsided so a mirror is no copy: a pyramid with a hand-set link on the
  // left, two bottles on the right, a locked cell at the right end.
  static json Fixture() {
    // A level from the source folder supplies the sections that are not replaced below. The
    // platforms, cells and tapes are written out in full, so the comparisons don't depend on that
    // level's board.
    std::string text;
    EXPECT_EQ(
        engine::RegularFile::Read(std::string(BOTTLELIFT_SOURCE_LEVELS) + "/Small.json", text), "");
    json level = json::parse(text);
    level["platforms"] = {{{"position", {-1.6, 0, 0.4}},
                           {"layers",
                            {{{"height", 0},
                              {"locations", {{-0.55, 0}, {0.55, 0}}},
                              {"bottles",
                               {{{"color", "Red"}, {"bottleType", "Regular"}, {"name", "A"}},
                                {{"color", "Blue"}, {"bottleType", "Tall"}}}}},
                             {{"height", 1.9},
                              {"locations", {{0, 0}}},
                              {"bottles", {{{"color", "Green"}, {"bottleType", "Regular"}}}}}}}},
                          {{"position", {1.9, 0, 0.1}},
                           {"layers",
                            {{{"height", 0},
                              {"locations", {{-0.6, 0}, {0.6, 0.3}}},
                              {"bottles",
                               {{{"color", "Blue"}, {"bottleType", "Regular"}, {"blockers", {"A"}}},
                                {{"color", "Red"}, {"bottleType", "Regular"}}}}}}}}};
    level["tray"]["cells"] = {{{"position", {-1.2, 0, -2.6}}},
                              {{"position", {0, 0, -2.6}}},
                              {{"position", {1.2, 0, -2.6}}, {"locked", true}}};
    // The counts must match what the bottles hold: Green 3, Red 3 + 3 = 6, Blue 4 for the tall
    // bottle and 3 for the regular one, 7, together 16. A change to one bottle's colour or kind
    // has to be balanced by another.
    level["tapes"] = {{"spacing", 0.55},
                      {"headDistance", 3},
                      {"order",
                       {"Green", "Green", "Green", "Red", "Blue", "Blue", "Red", "Red", "Blue",
                        "Blue", "Blue", "Red", "Red", "Red", "Blue", "Blue"}}};
    return level;
  }

  // Every colour name in the level, bottles and tapes, through `rename`.
  static void Recolour(json& level, const std::map<std::string, std::string>& rename) {
    // Each name is looked up once from its old value, so a map that turns Blue into Red and Red
    // into Yellow doesn't chain. A colour missing from the map throws.
    for (auto& platform : level["platforms"]) {
      for (auto& layer : platform["layers"]) {
        for (auto& bottle : layer["bottles"]) bottle["color"] = rename.at(bottle["color"]);
      }
    }
    for (auto& tape : level["tapes"]["order"]) tape = rename.at(tape);
  }
  // Only the x values change sign. Lists keep their order and links go by name, so the mirrored
  // level has its entries listed from right to left.
  static void Mirror(json& level) {
    // A zero turns into -0.0, which equals 0 as a number but is written differently, so the key
    // must not tell the two apart.
    const auto flip = [](json& x) { x = -x.get<double>(); };
    for (auto& platform : level["platforms"]) {
      flip(platform["position"][0]);
      for (auto& layer : platform["layers"]) {
        for (auto& at : layer["locations"]) flip(at[0]);
      }
    }
    for (auto& cell : level["tray"]["cells"]) flip(cell["position"][0]);
  }
};

// A copy with its colours renamed, mirrored, or both, has the key of the original; any
// change a player would notice gives another key.
TEST_F(LevelAlikeTest, RecolouredAndMirroredCopiesAreCaught) {
  const std::string original = Key(Fixture());
  // One to one, as two colours mapped to one name would make a different level. Red is used again
  // for what was Blue, so a key that held on to the names themselves would fail.
  const std::map<std::string, std::string> rename = {
      {"Red", "Yellow"}, {"Blue", "Red"}, {"Green", "Teal"}};
  json recoloured = Fixture(), mirrored = Fixture(), both = Fixture();
  Recolour(recoloured, rename);
  Mirror(mirrored);
  Recolour(both, rename);
  Mirror(both);
  // The seed and the bottle names are not something a player sees. The link has to be renamed with
  // the bottle it names, or it would point at nothing.
  both["seed"] = 99;
  both["platforms"][0]["layers"][0]["bottles"][0]["name"] = "Renamed";
  both["platforms"][1]["layers"][0]["bottles"][0]["blockers"] = {"Renamed"};
  EXPECT_EQ(Key(recoloured), original);
  EXPECT_EQ(Key(mirrored), original);
  EXPECT_EQ(Key(both), original);

  struct Case {
    const char* what;
    std::function<void(json&)> change;
  };
  // Each case makes one change and keeps the level valid, so a different key comes from that
  // change and not from a refused document.
  const Case cases[] = {
      {"two tapes swapped",
       [](json& l) { std::swap(l["tapes"]["order"][3], l["tapes"]["order"][4]); }},
      {"the tall bottle elsewhere",
       [](json& l) {
         // Both bottles are Blue, so swapping their kinds still leaves a need for 4 + 3 = 7 Blue
         // tapes.
         l["platforms"][0]["layers"][0]["bottles"][1]["bottleType"] = "Regular";
         l["platforms"][1]["layers"][0]["bottles"][0]["bottleType"] = "Tall";
       }},
      {"two bottles' colours swapped",
       [](json& l) {
         // Both bottles are Regular and hold three, so the Red and Blue totals don't change.
         l["platforms"][1]["layers"][0]["bottles"][0]["color"] = "Red";
         l["platforms"][1]["layers"][0]["bottles"][1]["color"] = "Blue";
       }},
      {"a bottle moved",
       [](json& l) {
         l["platforms"][1]["layers"][0]["locations"][1] = {0.6, 0.8};
       }},
      {"a hand-set link dropped",
       [](json& l) { l["platforms"][1]["layers"][0]["bottles"][0].erase("blockers"); }},
      {"the locked cell unlocked", [](json& l) { l["tray"]["cells"][2]["locked"] = false; }},
      {"a time limit",
       [](json& l) {
         l["level"]["loseCondition"] = "Time";
         l["level"]["timerSeconds"] = 60;
         l["level"]["loseConditionReachable"] = true;
       }},
      {"only the right platform mirrored",
       [](json& l) {
         // The left platform stays as it is, so this is no mirror of the whole level. The two
         // locations have different z values, so flipping x gives a different arrangement and not
         // the same one listed the other way round.
         for (auto& at : l["platforms"][1]["layers"][0]["locations"]) at[0] = -at[0].get<double>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json changed = Fixture();
    c.change(changed);
    // Checked before and after the copy is recoloured and mirrored, as a key could miss the change
    // in only one of the two forms.
    EXPECT_NE(Key(changed), original);
    // Renaming and mirroring the changed level does not bring it back either.
    Recolour(changed, rename);
    Mirror(changed);
    EXPECT_NE(Key(changed), original);
  }
}

// No two regular levels of the game's list are alike.
TEST_F(LevelAlikeTest, ShippedLevelsAreNotAlike) {
  const auto order = tools::SolveRun::ShippedOrder(assets);
  // With an empty list the loop would find nothing alike and the test would pass without looking
  // at a level.
  ASSERT_FALSE(order.empty());
  const auto lessons = tools::SolveRun::ShippedTutorials(assets);
  std::map<std::string, std::string> seen;  // key to level
  std::string alike;
  for (const auto& path : order) {
    if (std::find(lessons.begin(), lessons.end(), path) != lessons.end()) continue;
    const std::string name = std::filesystem::path(path).filename().string();
    const auto file = std::filesystem::path(BOTTLELIFT_SOURCE_LEVELS) / (name + ".json");
    std::string text;
    ASSERT_EQ(engine::RegularFile::Read(file, text), "") << file;
    const std::string key = Key(json::parse(text), file.string());
    // An insertion that fails leaves the first level in place, so a third copy is reported against
    // the first and not the second.
    const auto [it, added] = seen.emplace(key, name);
    // Pairs are collected and checked at the end, so one run names them all.
    if (!added) alike += " " + it->second + "~" + name;
  }
  EXPECT_EQ(alike, "") << "levels alike up to colour renaming and mirroring:" << alike;
}

}  // namespace
