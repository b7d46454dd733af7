/*
 * Checks how a saved level index turns into a level template, a scene palette and, at times, a
 * corrected saved index. The index runs through the tutorial list first and then through the
 * regular list over and over, where later passes leave out the first few entries and those of
 * tutorial type. Container registers its own levels and palettes and wires them to a
 * LevelsContainer. Pick saves an index, asks for the template and returns its root name, after
 * which the tests read the index and the theme colour back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "game/flow/LevelsContainer.h"
#include "game/services/PlayerPrefsManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/support/TestWorld.h"

using game_testing::Asset;
using nlohmann::json;

namespace {

// A levels container over named level templates (their root names say which was picked),
// with a palette setter recolouring one scene material per palette.
struct Container {
  // Declared before the world, so it is in place while the world is built and until it has been
  // torn down.
  testing_support::LogCapture quiet;
  testing_support::TestWorld w{std::filesystem::temp_directory_path() / "bottlelift-no-content"};
  game::LevelsContainer* container = nullptr;
  game::PlayerPrefsManager* prefs = nullptr;

  // `regular` holds one letter per regular level: T for tutorial type, C for common.
  Container(int tutorials, const std::string& regular, int skip, json groups = json::array()) {
    auto& s = *w.assets;
    // White is not used by any palette in these tests, so a palette that was not applied shows up
    // as a wrong colour.
    s.AddSource("Scene/Theme", game_testing::Material("#FFFFFF"));
    json tutorList = json::array(), levelList = json::array();
    for (int i = 0; i < tutorials; ++i)
      tutorList.push_back(Level("T" + std::to_string(i), "Tutorial"));
    for (size_t i = 0; i < regular.size(); ++i) {
      levelList.push_back(
          Level("R" + std::to_string(i), regular[i] == 'T' ? "Tutorial" : "Common"));
    }
    Palette("Pal/Tutorial", "#FFFF00");
    // Each group arrives with an extra "color" key. Palette registers a holder of that colour and
    // returns the same path, so the reference stays as it was; the key is then removed because it
    // only serves this helper.
    for (auto& g : groups) g["PaletteHolder"] = Palette(g["PaletteHolder"], g["color"]);
    for (auto& g : groups) g.erase("color");
    // Must exist before Instance() is read below.
    w->CreateObject("Prefs")->AddComponent<game::PlayerPrefsManager>();
    engine::Object* root = board_testing::Build(
        *w, {{"name", "Levels"},
             {"components",
              json::array({{{"type", "PaletteSetter"}, {"fields", {{"_setMats", {"Scene/Theme"}}}}},
                           {{"type", "LevelsContainer"},
                            {"fields",
                             {{"_skipLevelsForLoop", skip},
                              {"_listTutors", tutorList},
                              {"_listLevels", levelList},
                              {"_tutorialsPalette", "Pal/Tutorial"},
                              {"_paletteGroups", groups}}}}})}});
    container = root->GetComponent<game::LevelsContainer>();
    prefs = game::PlayerPrefsManager::Instance();
  }

  // Registers a one-component level and returns its asset path for the container's lists. The root
  // carries the short name, such as R3, which is what Pick reports.
  std::string Level(const std::string& name, const char* type) {
    const std::string path = "Level/" + name;
    w.assets->AddSource(
        path,
        Asset("Template",
              {{"root",
                {{"name", name},
                 {"components",
                  json::array({{{"type", "Level"}, {"fields", {{"_levelType", type}}}}})}}}}));
    return path;
  }
  // The holder lists a single material, to pair with the single scene material given to the
  // palette setter.
  std::string Palette(const std::string& path, const std::string& color) {
    w.assets->AddSource(path + "/Mat", game_testing::Material(color));
    w.assets->AddSource(path,
                        Asset("PaletteHolder", {{"_paletteMats", {path + "/Mat"}},
                                                {"_colorReferencesToColors", json::array()}}));
    return path;
  }
  // The picked template's name, or "none".
  std::string Pick(int savedIndex) {
    // Goes through the setter, which clamps, so a negative index cannot be tried this way.
    prefs->SetLevelIndex(savedIndex);
    // This call may also move the saved index and recolour the scene material, so tests check both
    // after it.
    const engine::Template* t = container->GetLevelTemplate();
    return t ? t->Root()["name"].get<std::string>() : "none";
  }
  // Loads the material by path again, which works because the asset store hands back the one that
  // was recoloured.
  engine::Color Theme() { return w.assets->Load<engine::Material>("Scene/Theme")->GetColor(); }
};

}  // namespace

TEST(LevelsContainerTest, TutorialsOnceThenRegularPassesSkippingTheFirstFew) {
  // With 2 tutorials and 5 regular levels, index 6 is position 4, the end of the first pass. Index
  // 7 is position 5, which wraps to 0, one of the 2 skipped entries, so 2 is added: the index
  // becomes 9 and position 7 % 5 = 2 gives R2. Index 12 wraps to 0 in the same way and becomes 14.
  Container c(2, "CCCCC", 2);
  struct Case {
    int saved;
    const char* played;
    int savedAfter;
  } cases[] = {
      {0, "T0", 0},   {1, "T1", 1},   {2, "R0", 2},   {6, "R4", 6},   {7, "R2", 9},
      {10, "R3", 10}, {11, "R4", 11}, {12, "R2", 14}, {15, "R3", 15},
  };
  // The rows share one container, but each stores its own index first, so no row depends on the
  // one before.
  for (const auto& k : cases) {
    EXPECT_EQ(c.Pick(k.saved), k.played) << "saved " << k.saved;
    EXPECT_EQ(c.prefs->LevelIndex(), k.savedAfter) << "saved " << k.saved;
  }
}

TEST(LevelsContainerTest, TutorialTypeEntriesPlayOnTheFirstPassOnly) {
  // There are no tutorials here, so the saved index is the position itself. For CTTC, index 5 is
  // entry 1 of the second pass, a tutorial type; 6 is another, and 7 is entry 3, so R3 is played
  // and 7 is saved. For CCT, index 5 is the last entry and 6 starts the third pass at R0. With
  // nothing but tutorial types the search gives up after 15 steps, and 3 + 15 = 18 stays saved.
  struct Case {
    const char* what;
    const char* regular;
    int saved;
    const char* played;
    int savedAfter;
  } cases[] = {
      {"first pass plays it", "CTC", 1, "R1", 1},
      {"later pass skips one", "CTC", 4, "R2", 5},
      {"later pass skips a run", "CTTC", 5, "R3", 7},
      {"skipping wraps into the next pass", "CCT", 5, "R0", 6},
      {"only tutorials: fifteen skips, then nothing", "TT", 3, "none", 18},
      {"no regular levels", "", 0, "none", 0},
  };
  for (const auto& k : cases) {
    Container c(0, k.regular, 0);
    EXPECT_EQ(c.Pick(k.saved), k.played) << k.what;
    EXPECT_EQ(c.prefs->LevelIndex(), k.savedAfter) << k.what;
  }
}

// A saved index at an edge of int picks a level and keeps the progress: a negative one
// reads as the first lesson, and the loop's skip or a tutorial skip at the largest index
// stays there (wrapping would be stored as 0, the whole game lost).
TEST(LevelsContainerTest, ASavedIndexAtTheEdgesOfIntPicksALevelAndKeepsTheProgress) {
  // With 2 tutorials the largest index, 2147483647, is position 2147483645. In a list of 5 that is
  // entry 0, so the loop skip plays R2, but the index cannot grow and stays. In CT it is entry 1,
  // a tutorial type with no room to move forward, so the index drops by one and R0 is played.
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    const char* regular;
    int skip;
    int saved;
    const char* played;
    int savedAfter;
  } cases[] = {
      {"minimum", "CCCCC", 2, kMin, "T0", 0},
      {"-1", "CCCCC", 2, -1, "T0", 0},
      {"0", "CCCCC", 2, 0, "T0", 0},
      {"maximum-1", "CCCCC", 2, kMax - 1, "R4", kMax - 1},  // 2147483644 % 5 == 4
      {"maximum: the loop's skip saturates", "CCCCC", 2, kMax, "R2", kMax},
      {"maximum-1 on a common entry", "CT", 0, kMax - 1, "R0", kMax - 1},
      {"maximum on a tutorial entry steps back", "CT", 0, kMax, "R0", kMax - 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Container c(2, k.regular, k.skip);
    c.w.prefs->SetInt("Level", k.saved);  // as saved, past the setter's clamp
    // Repeats the body of Pick without its setter call, which would overwrite the raw value just
    // stored.
    const engine::Template* t = c.container->GetLevelTemplate();
    EXPECT_EQ(t ? t->Root()["name"].get<std::string>() : "none", k.played);
    EXPECT_EQ(c.prefs->LevelIndex(), k.savedAfter);
  }
  Container c(1, "CTCTT", 0);
  EXPECT_EQ(c.container->TutorialLevelsBehind(kMin), 0);
  EXPECT_EQ(c.container->TutorialLevelsBehind(kMax - 1), 3);
  EXPECT_EQ(c.container->TutorialLevelsBehind(kMax), 3);
}

// StartFrom counts regular positions from 1. With one tutorial, index 10 is the 10th regular level
// and still in the first group, while 11 is the 11th and opens the second. Index 31 wraps to the
// first position and gets the first group again. Index 0 is in the tutorial list and takes the
// tutorial palette.
TEST(LevelsContainerTest, PaletteGroupsByPositionInTheRegularList) {
  const engine::Color kFirst{1, 0, 0, 1}, kSecond{0, 1, 0, 1}, kLast{0, 0, 1, 1},
      kTutorial{1, 1, 0, 1};
  json groups = {{{"StartFrom", 1}, {"PaletteHolder", "Pal/G0"}, {"color", "#FF0000"}},
                 {{"StartFrom", 11}, {"PaletteHolder", "Pal/G1"}, {"color", "#00FF00"}},
                 {{"StartFrom", 21}, {"PaletteHolder", "Pal/G2"}, {"color", "#0000FF"}}};
  Container c(1, std::string(30, 'C'), 0, groups);
  struct Case {
    int saved;
    engine::Color theme;
  } cases[] = {{0, kTutorial}, {1, kFirst}, {10, kFirst}, {11, kSecond},
               {20, kSecond},  {21, kLast}, {30, kLast},  {31, kFirst}};
  for (const auto& k : cases) {
    // The picked name does not matter here; the call is made for the recolouring it does.
    c.Pick(k.saved);
    EXPECT_EQ(c.Theme(), k.theme) << "saved " << k.saved;
  }

  json late = {{{"StartFrom", 5}, {"PaletteHolder", "Pal/H0"}, {"color", "#FF0000"}},
               {{"StartFrom", 11}, {"PaletteHolder", "Pal/H1"}, {"color", "#0000FF"}}};
  Container below(0, std::string(20, 'C'), 0, late);
  // Index 2 is the third level, below the lowest StartFrom of 5, so no group claims it.
  below.Pick(2);
  EXPECT_EQ(below.Theme(), kLast) << "a position before the first group falls to the last";
}

TEST(LevelsContainerTest, ThePaletteFollowsTheIndexBeforeTheLoopSkip) {
  json groups = {{{"StartFrom", 1}, {"PaletteHolder", "Pal/G0"}, {"color", "#FF0000"}},
                 {{"StartFrom", 3}, {"PaletteHolder", "Pal/G1"}, {"color", "#00FF00"}}};
  Container c(2, "CCCCC", 2, groups);
  // Index 7 wraps to position 0, which belongs to the group from 1, before the skip moves play on
  // to R2. Index 4 reaches R2 directly as the third level, so the same level appears in the other
  // group's colour.
  EXPECT_EQ(c.Pick(7), "R2");
  EXPECT_EQ(c.Theme(), (engine::Color{1, 0, 0, 1})) << "position 0's palette, not position 2's";
  EXPECT_EQ(c.Pick(4), "R2");
  EXPECT_EQ(c.Theme(), (engine::Color{0, 1, 0, 1}));
}

// The argument is a position in the regular list, not a saved index, and the entry at that
// position is included: position 1 of CTCTT already counts 1. The separate tutorial list adds
// nothing, and positions outside the list give 0 or the full count of 3.
TEST(LevelsContainerTest, TutorialLevelsBehindCountsTutorialTypesUpToAPosition) {
  Container c(1, "CTCTT", 0);
  EXPECT_EQ(c.container->TutorialLevelsBehind(-1), 0);
  EXPECT_EQ(c.container->TutorialLevelsBehind(0), 0);
  EXPECT_EQ(c.container->TutorialLevelsBehind(1), 1);
  EXPECT_EQ(c.container->TutorialLevelsBehind(4), 3);
  EXPECT_EQ(c.container->TutorialLevelsBehind(40), 3);
}
