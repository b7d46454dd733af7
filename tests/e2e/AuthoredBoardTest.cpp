/*
 * Plays levels written in the compact authoring format from JSON to win or loss. AuthoredBoard
 * registers the templates, runs parse, layout and template writing, instantiates the result and
 * wires up camera, tray, line and player. The tests then tap bottles through the camera and step
 * frames, reading the outcome from the destroyed-bottle count and from Lost. One test plays
 * several seeds to a win, one forces a loss, and one checks a blocker between two platforms.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/board/BaseTray.h"
#include "game/board/Bottle.h"
#include "game/board/BottlesPlatform.h"
#include "game/board/Player.h"
#include "game/board/TapesLine.h"
#include "game/flow/Level.h"
#include "tests/game/board/BoardFixtures.h"
#include "tools/CompactLevel.h"
#include "tools/LevelCatalog.h"
#include "tools/LevelLayout.h"
#include "tools/LevelTemplateWriter.h"

using namespace board_testing;
using game::Bottle;

namespace {

// The authoring tool's output for a compact level, built with the real components and
// played through the real camera, ray cast and frame loop. The bottle, tape, cell and
// track templates are small stand-ins served from memory; colours and kinds are shipped.
class AuthoredBoard {
 public:
  // Builds the board in a fixed order: sources first, then the level made from them, then player
  // and camera, and last the start calls. The settings store takes its assets from w, which works
  // because w is declared before it and members are initialised in declaration order.
  AuthoredBoard(json compact, int seed) : settings(w.assets.get()) {
    json bottle = BottleNode("bottle", "Red", 3);
    w.assets->AddSource("Test/Bottle", {{"type", "Template"}, {"fields", {{"root", bottle}}}});
    json tape = TapeNode("tape", "Red");
    tape["components"].push_back(
        {{"type", "SplineFollower"},
         {"fields",
          {{"_spline", nullptr}, {"_follow", true}, {"_applyRotation", true}, {"_percent", 0}}}});
    // The component is chosen by its place in the array, so a change to the order in TapeNode
    // would send this field to another component.
    tape["components"][1]["fields"]["_splineFollower"] = "tape";
    w.assets->AddSource("Test/Tape", {{"type", "Template"}, {"fields", {{"root", tape}}}});
    w.assets->AddSource("Test/Cell",
                        {{"type", "Template"}, {"fields", {{"root", CellNode("cell", false)}}}});
    // The track is a straight open spline from x -3 to x 3 at z 4, with a belt and a counter. The
    // belt finds the spline by its id, so the two strings must stay equal.
    json track = {
        {"name", "Track"},
        {"children",
         json::array(
             {{{"name", "Spline"},
               {"id", "spline"},
               {"components", json::array({{{"type", "Spline"},
                                            {"fields",
                                             {{"_points", {{-3, 0, 4}, {3, 0, 4}}},
                                              {"_closed", false},
                                              {"_nodes", json::array()}}}}})}},
              {{"name", "Belt"},
               {"id", "belt"},
               {"components", json::array({{{"type", "SplineMesh"},
                                            {"fields",
                                             {{"_spline", "spline"},
                                              {"_width", 0.5},
                                              {"_segments", 8},
                                              {"_uvScale", {1, 1}},
                                              {"_textureOffset", {0, 0}}}}}})}},
              {{"name", "Counter"},
               {"id", "counter"},
               {"components",
                json::array({board_testing::Label3D(),
                             {{"type", "TapesCounter"},
                              {"fields", {{"_text", "counter"}, {"_caption", nullptr}}}}})}}})}};
    w.assets->AddSource("Test/Track", {{"type", "Template"}, {"fields", {{"root", track}}}});

    // The seed has to be in the JSON before Parse, since both the layout and the written template
    // are made from the parsed level.
    compact["seed"] = seed;
    auto level = tools::CompactLevel::Parse(compact, "Authored.json");
    auto layout = tools::LevelLayout::Build(level, tools::LevelCatalog::FromContent(*w.assets));
    w.assets->AddSource("Test/Level", tools::LevelTemplateWriter::Write(level, layout));
    auto templ = w.assets->Load<engine::Template>("Test/Level");
    root = w->Instantiate(*templ);
    // The message after << is evaluated only when the check fails, so front() isn't called on an
    // empty error list.
    EXPECT_TRUE(w.assets->Errors().empty()) << w.assets->Errors().front().ToString();

    Build(*w,
          {{"name", "Player"},
           {"components",
            json::array({{{"type", "Player"},
                          {"fields", {{"_inputBlocker", nullptr}, {"_bottleMask", 1 << 8}}}}})}});
    engine::Object* cam = w->CreateObject("Camera");
    cam->GetTransform().SetPosition({0, 11, -9});
    cam->GetTransform().LookAt({0, 0.5f, 0});
    cam->AddComponent<engine::Camera>()->SetFieldOfView(45);
    w.Step();

    // What the level rules will do at level start.
    tray = Find<game::BaseTray>(root, "Tray");
    line = Find<game::TapesLine>(root, "TapesLine");
    tray->LevelStarted();
    for (auto& p : line->BottlesPlatforms()) {
      p->LevelStarted();
      for (auto& b : p->AllBottles()) {
        ++bottles;
        refs.push_back(b);
        // The callback keeps a pointer to this board, so the board must stay where it was built
        // and not be copied or moved while its bottles live.
        b->BottleDestroyedEvent.Subscribe([this](Bottle*) { ++gone; });
      }
    }
    // The level rules own the loss; the board is wired by hand below them.
    rules = root->GetComponent<game::Level>();
    // A Level is added only if the instantiated root doesn't already carry one, so there is a
    // single place to read the result from.
    if (!rules) rules = root->AddComponent<game::Level>();
    game::Player::Instance()->LevelStarted(line, tray);
    // Input is unlocked last, after the player has been given the line and the tray that a tap
    // works with.
    game::Player::Instance()->UnlockInputs();
  }

  std::vector<Bottle*> FreeBottles() { return board_testing::FreeBottles(*line); }
  // Aims half a unit above the bottle's origin, at its body. A failed ASSERT_TRUE returns from Tap
  // alone; the calling test is marked as failed but runs on.
  void Tap(Bottle* b) {
    ASSERT_TRUE(w.TapWorldPoint(b->GetTransform().Position() + glm::vec3(0, 0.5f, 0)));
  }

  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings;
  engine::Object* root = nullptr;
  game::BaseTray* tray = nullptr;
  game::TapesLine* line = nullptr;
  int bottles = 0, gone = 0;
  game::Level* rules = nullptr;
  // The level decided a loss (its Lose locked input, so it is decided once).
  bool Lost() const { return rules->Complete() && !rules->CompleteWithVictory(); }
  // Kept as references and not raw pointers, because a reference can be tested after its bottle
  // has been destroyed.
  std::vector<engine::Ref<Bottle>> refs;
};

// The same position as the test camera. All three camera entries of the level use this pose.
json Pose() {
  return {{"position", {0, 11, -9}}, {"rotation", {50, 0, 0}}};
}

// Two layers: the top pair covers the bottom three. Red 9 tapes, Blue 6. Built from the
// stand-in templates ("Test") or the shipped ones ("Board").
json TwoLayerLevel(int cells, const std::string& templates = "Test", double height = 1.1) {
  // Cells are one unit apart from x -1, so three cells stand at -1, 0 and 1. The bottom layer
  // holds two red and one blue bottle, the top one of each. At three tapes a bottle that makes 3 x
  // 3 = 9 red and 2 x 3 = 6 blue, 15 in all.
  json tray = json::array();
  for (int i = 0; i < cells; ++i) tray.push_back({{"position", {-1.0 + i, 0, -2.5}}});
  return {
      {"name", "Authored"},
      {"templates",
       {{"bottle", templates + "/Bottle"},
        {"tape", templates + "/Tape"},
        {"cell", templates + "/Cell"},
        {"track", templates + "/Track"}}},
      {"camera", {{"initAp", Pose()}, {"ap", Pose()}, {"win", Pose()}}},
      {"tray", {{"cells", tray}}},
      {"platforms",
       {{{"footprintRadius", 0.45},
         {"layers",
          {{{"locations", {{-1, 0}, {0, 0}, {1, 0}}},
            {"groups", {{{"color", "Red"}, {"bottleType", "Regular"}, {"amount", 2}}}},
            {"bottles", {{{"color", "Blue"}, {"bottleType", "Regular"}}}}},
           {{"height", height},
            {"locations", {{-0.5, 0}, {0.5, 0}}},
            {"bottles",
             {{{"color", "Blue"}, {"bottleType", "Regular"}},
              {{"color", "Red"}, {"bottleType", "Regular"}}}}}}}}}},
      {"tapes", {{"headDistance", 5.5}, {"spacing", 0.35}}},
  };
}

}  // namespace

// Taps, whenever a cell is free, the free bottle the line will need soonest, until the
// board is empty.
TEST(AuthoredBoardTest, AnAuthoredLevelPlaysToAWinByTappingFreeBottles) {
  // Three seeds run on the small templates and one on the shipped ones, which get a greater layer
  // height, 1.9 instead of 1.1.
  struct Case {
    const char* templates;
    double height;
    int seed;
  } cases[] = {{"Test", 1.1, 1}, {"Test", 1.1, 2}, {"Test", 1.1, 3}, {"Board", 1.9, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.templates) + " seed " + std::to_string(c.seed));
    AuthoredBoard board(TwoLayerLevel(3, c.templates, c.height), c.seed);
    ASSERT_EQ(board.bottles, 5);
    ASSERT_EQ(board.line->TapesLeft(), 15u);
    // The frame limit makes a stuck level fail at the checks below instead of looping forever.
    for (int frame = 0; frame < 3000 && board.gone < board.bottles; ++frame) {
      // Tapping waits for a free cell, and NextBottle may also return null; in both cases the
      // frame is still stepped so that the board can move on.
      if (board.tray->GetCellToPreoccupy()) {
        if (Bottle* b = board_testing::NextBottle(*board.tray, *board.line)) board.Tap(b);
      }
      board.w.Step();
    }
    EXPECT_EQ(board.gone, board.bottles);
    EXPECT_FALSE(board.Lost());
    EXPECT_EQ(board.line->TapesLeft(), 0u);
    if (std::string(c.templates) == "Board") {
      // The shipped bottle's take-off clips end by destroying it.
      board.w.StepSeconds(1.5);
      // Being counted in gone doesn't mean that the object has been destroyed yet, so the
      // references are checked only after the extra time.
      for (auto& b : board.refs) EXPECT_FALSE(b) << "still on the board";
    }
  }
}

TEST(AuthoredBoardTest, FillingTheOnlyCellWithTheWrongColourLoses) {
  AuthoredBoard board(TwoLayerLevel(1), 1);
  const game::ColorData* head = board.line->PreviewTape()->ColorData();
  // The top layer offers one red and one blue bottle, so whichever colour leads the line, one free
  // bottle doesn't match it. The loop stops after the first such tap, which takes the only cell.
  for (Bottle* b : board.FreeBottles()) {
    if (b->ColorData() != head) {
      board.Tap(b);
      break;
    }
  }
  board.w.StepSeconds(2);
  EXPECT_TRUE(board.Lost());
  // The bottle in the cell never got its tapes, so none may have been counted as destroyed.
  EXPECT_EQ(board.gone, 0);
}

// A hand-set link across platforms holds in the game as the model reads it: the blue
// bottle waits for the red one on the other platform, a tap on it does nothing, and it
// comes free once the red one is taken.
TEST(AuthoredBoardTest, AHandSetLinkAcrossPlatformsHolds) {
  // Cells, templates and camera are reused, while the platforms are replaced. Two cells leave room
  // for both bottles, so the blue one is held back by its blocker and not by a full tray.
  json level = TwoLayerLevel(2);
  level["platforms"] = {
      {{"position", {-1.5, 0, 0}},
       {"layers",
        {{{"locations", {{0, 0}}},
          {"bottles", {{{"color", "Red"}, {"bottleType", "Regular"}, {"name", "Key"}}}}}}}},
      {{"position", {1.5, 0, 0}},
       {"layers",
        {{{"locations", {{0, 0}}},
          {"bottles", {{{"color", "Blue"}, {"bottleType", "Regular"}, {"blockers", {"Key"}}}}}}}}}};
  // Three tapes for each of the two bottles, red first, so the bottle that has to be taken first
  // is also the one served first. Adding the order leaves the head distance and spacing as they
  // were.
  level["tapes"]["order"] = {"Red", "Red", "Red", "Blue", "Blue", "Blue"};
  AuthoredBoard board(level, 1);
  ASSERT_EQ(board.bottles, 2);
  // The platforms are read in the order in which the level lists them: the first holds the red
  // bottle, the second the blue.
  Bottle* key = board.line->BottlesPlatforms()[0]->AllBottles()[0].Get();
  Bottle* waiting = board.line->BottlesPlatforms()[1]->AllBottles()[0].Get();
  EXPECT_EQ(board.FreeBottles(), std::vector<Bottle*>{key});
  const glm::vec3 at = waiting->GetTransform().Position();
  board.Tap(waiting);
  board.w.StepSeconds(0.5);
  // Position and free list are both checked, so the early tap must neither move the bottle nor
  // change what can be taken.
  EXPECT_EQ(waiting->GetTransform().Position(), at) << "the blue bottle moved";
  EXPECT_EQ(board.FreeBottles(), std::vector<Bottle*>{key});
  board.Tap(key);
  // A short wait is enough, as the link opens when the red bottle is taken and not when it is
  // destroyed.
  board.w.StepSeconds(0.1);
  EXPECT_EQ(board.FreeBottles(), std::vector<Bottle*>{waiting});
  board.Tap(waiting);
  // Both bottles must finish within 1200 frames; otherwise the loop ends and the count check
  // fails.
  for (int frame = 0; frame < 1200 && board.gone < board.bottles; ++frame) board.w.Step();
  EXPECT_EQ(board.gone, board.bottles);
  EXPECT_FALSE(board.Lost());
}
