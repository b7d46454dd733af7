#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/board/BaseTray.h"
#include "game/board/Bottle.h"
#include "game/board/BottlesPlatform.h"
#include "game/board/Player.h"
#include "game/board/TapesLine.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/Level.h"
#include "game/services/PlayerPrefsManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/support/TestWorld.h"

using namespace board_testing;
using game::Bottle;
using game::Player;

namespace {

constexpr int kBottleLayer = 8;

// A small board seen from above and in front: a platform of bottles at z = 0 (the ones
// listed in `top` sit on a second layer over the bottle below them), a tray row at
// z = -2, a track along z = 3 with its head a whisker from the end, and the player.
// Like the level rules will: starts the tray and platform, hands line and tray to the
// player and unlocks input; a loss locks input.
class Board {
 public:
  struct BottlePlan {
    std::string color;
    int capacity;
    float x;
    std::vector<std::string> blockers;  // ids of bottles on the layer above
  };

  Board(std::vector<BottlePlan> bottom, std::vector<BottlePlan> top, std::string tapes,
        int cells = 3)
      : settings(w.assets.get()) {
    auto layer = [](const std::string& id, const std::string& prefix,
                    const std::vector<BottlePlan>& plans, float y) {
      json nodes = json::array();
      for (size_t i = 0; i < plans.size(); ++i) {
        json node = BottleNode(prefix + std::to_string(i), plans[i].color, plans[i].capacity,
                               plans[i].blockers, "Regular", 4, kBottleLayer);
        node["transform"] = {{"position", {plans[i].x, y, 0}}};
        nodes.push_back(node);
      }
      return LayerNode(id, nodes);
    };
    json platform = {
        {"name", "Platform"},
        {"id", "platform"},
        {"children", json::array({layer("bottom", "b", bottom, 0), layer("top", "t", top, 1.1f)})},
        {"components", json::array({{{"type", "BottlesPlatform"},
                                     {"fields", {{"_layersBottomToTop", {"bottom", "top"}}}}}})}};
    json cellNodes = json::array(), cellRefs = json::array();
    for (int i = 0; i < cells; ++i) {
      json cell = CellNode("c" + std::to_string(i), false);
      cell["transform"] = {{"position", {-1.0f + static_cast<float>(i), 0, -2}}};
      cellNodes.push_back(cell);
      cellRefs.push_back("c" + std::to_string(i));
    }
    json tray = {{"name", "Tray"},
                 {"id", "tray"},
                 {"children", cellNodes},
                 {"components",
                  json::array({{{"type", "BaseTray"}, {"fields", {{"_trayCells", cellRefs}}}}})}};
    json tapeNodes = json::array(), tapeRefs = json::array();
    for (size_t i = 0; i < tapes.size(); ++i) {
      const std::string color = tapes[i] == 'R' ? "Red" : tapes[i] == 'B' ? "Blue" : "Green";
      json tape = TapeNode("tape" + std::to_string(i), color, 5.69f - 0.4f * static_cast<float>(i));
      tapeNodes.push_back(tape);
      tapeRefs.push_back(tape["id"]);
    }
    json track = {{"name", "Track"},
                  {"id", "track"},
                  {"transform", {{"position", {-3, 0, 3}}}},
                  {"components", json::array({{{"type", "Spline"},
                                               {"fields",
                                                {{"_points", {{0, 0, 0}, {6, 0, 0}}},
                                                 {"_closed", false},
                                                 {"_nodes", json::array()}}}}})}};
    json line = {
        {"name", "Line"},
        {"id", "line"},
        {"children",
         json::array({track, {{"name", "Tapes"}, {"id", "holder"}, {"children", tapeNodes}}})},
        {"components", json::array({{{"type", "TapesLine"},
                                     {"fields",
                                      {{"_groupConfigs", json::array()},
                                       {"_tapesHolder", "holder"},
                                       {"_spline", "track"},
                                       {"_splineMesh", nullptr},
                                       {"_tapesCounter", nullptr},
                                       {"_tapes", tapeRefs},
                                       {"_bottlesPlatforms", {"platform"}},
                                       {"_targetGroupSize", 3},
                                       {"_shuffleOffset", 5},
                                       {"_shufflesPerOffset", 1},
                                       {"_wholeConfigShuffles", 1}}}}})}};
    json player = {
        {"name", "Player"},
        {"components",
         json::array(
             {{{"type", "BoxCollider"},
               {"fields", {{"_center", {0, 0, 0}}, {"_size", {50, 50, 0.1}}}}},
              {{"type", "Player"},
               {"fields", {{"_inputBlocker", "player"}, {"_bottleMask", 1 << kBottleLayer}}}}})},
        {"id", "player"}};
    root =
        Build(*w, {{"name", "Level"}, {"children", json::array({platform, tray, line, player})}});
    // The level rules own the loss; the board is wired by hand below them.
    this->level = root->AddComponent<game::Level>();

    engine::Object* cam = w->CreateObject("Camera");
    cam->GetTransform().SetPosition({0, 9, -9});
    cam->GetTransform().LookAt({0, 0, 0});
    cam->AddComponent<engine::Camera>()->SetFieldOfView(40);

    w.Step();
    this->tray = Find<game::BaseTray>(root, "Tray");
    this->line = Find<game::TapesLine>(root, "Line");
    this->player = Player::Instance();
    this->platform = Find<game::BottlesPlatform>(root, "Platform");
    this->tray->LevelStarted();
    this->platform->LevelStarted();
    for (auto& b : this->platform->AllBottles()) {
      b->BottleDestroyedEvent.Subscribe([this](Bottle* x) { left += x->GetObject().Name() + " "; });
    }
    this->player->LevelStarted(this->line, this->tray);
    this->player->UnlockInputs();
  }

  Bottle* B(const std::string& id) { return Find<Bottle>(root, id); }
  // Taps the middle of the bottle's body where the camera shows it.
  void Tap(const std::string& id, glm::vec3 offset = {0, 0.5f, 0}) {
    ASSERT_TRUE(w.TapWorldPoint(B(id)->GetTransform().Position() + offset));
  }
  bool Idle() { return !line->PreviewTape(); }

  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings;
  engine::Object* root = nullptr;
  game::BaseTray* tray = nullptr;
  game::TapesLine* line = nullptr;
  game::BottlesPlatform* platform = nullptr;
  Player* player = nullptr;
  std::string left;
  game::Level* level = nullptr;
  // Lost: the level decided a loss (and its Lose locked input, so it is decided once).
  bool Lost() const { return level->Complete() && !level->CompleteWithVictory(); }
};

}  // namespace

TEST(PlayerTest, TappingFreeBottlesInOrderEmptiesTheBoard) {
  // t0 (Blue) sits on b0 (Red); b1 is free. Tapes: Blue, Red, Red, Red.
  Board board({{"Red", 2, 0, {"t0"}}, {"Red", 1, 1.5f, {}}}, {{"Blue", 1, 0, {}}}, "BRRR");
  board.Tap("b0");  // blocked: shakes, stays
  board.w.StepFrames(3);
  EXPECT_NE(board.B("b0")->GetTransform().Find("Pivot")->LocalScale(), glm::vec3(1.0f))
      << "shaking";
  board.w.StepSeconds(0.5);
  EXPECT_EQ(board.B("b0")->GetTransform().Find("Pivot")->LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(board.tray->GetCellToPreoccupy(), board.tray->TrayCells()[0].Get());
  EXPECT_EQ(board.B("b0")->GetTransform().Parent()->GetObject().Name(), "bottom");

  board.Tap("t0");
  board.w.StepSeconds(1.5);
  EXPECT_EQ(board.left, "t0 ");
  EXPECT_TRUE(board.B("b0")->IsUnlocked());
  board.Tap("b0");
  board.Tap("b1");
  board.w.StepSeconds(3);
  EXPECT_EQ(board.left, "t0 b0 b1 ") << "b0 arrived first and took the first red";
  EXPECT_TRUE(board.Idle());
  EXPECT_FALSE(board.Lost());
  EXPECT_FALSE(board.platform->HasLeftBottles());
}

TEST(PlayerTest, AFullTrayWithAHeadTapeNoBottleTakesLosesOnceWithEveryMark) {
  Board board({{"Red", 3, -1, {}}, {"Red", 3, 0, {}}, {"Green", 1, 1, {}}}, {}, "BRRRRRR", 2);
  board.Tap("b0");
  board.w.StepSeconds(1);
  EXPECT_FALSE(board.Lost()) << "a free cell is left";
  board.Tap("b1");
  board.w.StepSeconds(1);
  EXPECT_TRUE(board.Lost());
  EXPECT_FALSE(board.player->ControlsActive());
  for (const char* id : {"b0", "b1"}) {
    EXPECT_TRUE(board.B(id)->GetTransform().Find("Mark")->GetObject().ActiveSelf()) << id;
  }
  EXPECT_FALSE(board.B("b2")->GetTransform().Find("Mark")->GetObject().ActiveSelf());
  board.Tap("b2");
  board.w.StepSeconds(1);
  EXPECT_TRUE(board.Lost());
  EXPECT_EQ(board.B("b2")->GetTransform().Parent()->GetObject().Name(), "bottom") << "input locked";
}

TEST(PlayerTest, NoLossWhileATrayBottleSqueezesTowardsLeaving) {
  // One cell: b0 takes its last tape, and the Blue head arrives while it squeezes.
  Board board({{"Red", 1, 0, {}}, {"Green", 1, 1, {}}}, {}, "RB", 1);
  board.Tap("b0");
  bool sawReleasing = false;
  for (int i = 0; i < 120; ++i) {
    board.w.Step();
    sawReleasing =
        sawReleasing || (board.tray->HasCellsToPreoccupy() && !board.tray->HasCellsToOccupy());
  }
  EXPECT_TRUE(sawReleasing);
  EXPECT_FALSE(board.Lost());
  EXPECT_EQ(board.left, "b0 ");
  board.Tap("b1");
  board.w.StepSeconds(1);
  EXPECT_TRUE(board.Lost()) << "green waits, blue has nowhere to go";
}

TEST(PlayerTest, ATapJustBesideABottleStillTakesIt) {
  struct Case {
    float dx;
    bool taken;
  } cases[] = {{0.0f, true}, {0.36f, true}, {0.9f, false}};
  for (const auto& c : cases) {
    Board board({{"Red", 3, 0, {}}}, {}, "RRR");
    const glm::vec3 beside = board.B("b0")->GetTransform().Position() + glm::vec3(c.dx, 0.5f, 0);
    EXPECT_EQ(board.player->GetHitBottle(
                  glm::vec2(engine::Camera::Main(*board.w)->WorldToScreenPoint(beside))) != nullptr,
              c.taken)
        << c.dx;
  }
  // The ray alone misses at 0.36 (the body is 0.6 wide), so that was the capsule.
  Board board({{"Red", 3, 0, {}}}, {}, "RRR");
  auto& physics = board.w->System<engine::Physics>();
  auto* camera = engine::Camera::Main(*board.w);
  const glm::vec3 beside = board.B("b0")->GetTransform().Position() + glm::vec3(0.36f, 0.5f, 0);
  const engine::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(beside));
  EXPECT_FALSE(physics.Raycast(ray.origin, ray.direction, 100, 1 << kBottleLayer));
}

TEST(PlayerTest, NothingHappensWhileInputIsLockedBlockedOrTheLevelIsOver) {
  struct Case {
    const char* what;
    std::function<void(Player&)> gate;
  } cases[] = {
      {"locked", [](Player& p) { p.LockInputs(); }},
      {"tutorial", [](Player& p) { p.UpdateControlsBlockByTutorial(true); }},
      {"finished", [](Player& p) { p.LevelFinished(); }},
  };
  for (const auto& c : cases) {
    Board board({{"Red", 1, 0, {}}}, {}, "R");
    c.gate(*board.player);
    board.Tap("b0");
    board.w.StepSeconds(1);
    EXPECT_EQ(board.B("b0")->GetTransform().Parent()->GetObject().Name(), "bottom") << c.what;
    EXPECT_EQ(board.line->TapesLeft(), 1u) << c.what;
  }
}

TEST(PlayerTest, AFreeBottleTappedWhileEveryCellIsReservedStays) {
  Board board({{"Red", 3, -1, {}}, {"Red", 3, 1, {}}}, {}, "BRRRRRR", 1);
  board.Tap("b0");
  board.Tap("b1");
  board.w.StepSeconds(0.1);
  EXPECT_EQ(board.B("b1")->GetTransform().Parent()->GetObject().Name(), "bottom");
  EXPECT_EQ(board.tray->TrayCells()[0]->Occupant(), board.B("b0"));
}

// The booster pull, on the board the player plays: blocked bottles go first.
TEST(BottlesPlatformTest, ForceBottleToTrayPrefersBlockedBottlesOfTheColour) {
  struct Case {
    const char* color;
    bool pulled;
    const char* bottle;
  } cases[] = {
      {"Blue", true, "b1"}, {"Red", true, "b0"}, {"Green", true, "t0"}, {"Pink", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    // b0 (Red) under t0 (Green); b1 (Blue) and b2 (Red) free.
    Board board({{"Red", 2, 0, {"t0"}}, {"Blue", 1, 1.5f, {}}, {"Red", 1, -1.5f, {}}},
                {{"Green", 1, 0, {}}}, "R");
    const auto& color = game::SettingsFacade::Instance().ColorDataCollection().DataByName(c.color);
    game::TrayCell* cell = board.tray->GetCellToPreoccupy();
    const size_t leftBefore = board.platform->LeftBottles().size();
    EXPECT_EQ(board.platform->ForceBottleToTray(cell, &color), c.pulled);
    if (!c.pulled) {
      EXPECT_EQ(board.tray->GetCellToPreoccupy(), cell);
      EXPECT_EQ(board.platform->LeftBottles().size(), leftBefore);
      continue;
    }
    board.w.StepSeconds(1);
    EXPECT_EQ(cell->Occupant(), board.B(c.bottle));
    EXPECT_EQ(board.tray->BottlesOnTray().size(), 1u) << "occupied once the move is done";
    EXPECT_EQ(board.platform->LeftBottles().size(), leftBefore - 1);
  }
  // Pulling b0 from under t0 leaves t0 where it is and still free.
  Board board({{"Red", 2, 0, {"t0"}}}, {{"Green", 1, 0, {}}}, "R");
  const auto& red = game::SettingsFacade::Instance().ColorDataCollection().DataByName("Red");
  EXPECT_TRUE(board.platform->ForceBottleToTray(board.tray->GetCellToPreoccupy(), &red));
  EXPECT_EQ(board.B("t0")->GetTransform().Parent()->GetObject().Name(), "top");
  EXPECT_TRUE(board.B("t0")->IsUnlocked());
}

TEST(PlayerTest, TapsAreFeltAsAWarningOnABlockedBottleAndASelectionOnAFreeOne) {
  Board board({{"Red", 1, 0, {"t0"}}}, {{"Blue", 1, 0, {}}}, "BR");
  auto backend = std::make_unique<engine::RecordingHaptics>();
  engine::RecordingHaptics* motor = backend.get();
  board.w->System<engine::HapticsSystem>().SetBackend(std::move(backend));
  board.w->CreateObject("Prefs")->AddComponent<game::PlayerPrefsManager>();
  auto templ = board.w.assets->Load<engine::Template>("Templates/Core/Haptic Manager");
  ASSERT_TRUE(templ && board.w->Instantiate(*templ));
  board.w.Step();

  board.Tap("b0");
  board.w.StepSeconds(1);
  board.Tap("t0");
  board.w.StepSeconds(0.1);
  ASSERT_GE(motor->Played().size(), 2u);
  EXPECT_EQ(motor->Played()[0], engine::HapticTypes::Warning);
  EXPECT_EQ(motor->Played()[1], engine::HapticTypes::Selection);
  board.w.StepSeconds(2);
  // Then the tie (a light impulse) and the take-off (a medium one).
  std::vector<std::optional<engine::HapticTypes>> after(motor->Played().begin() + 2,
                                                        motor->Played().end());
  EXPECT_EQ(after, (std::vector<std::optional<engine::HapticTypes>>{
                       engine::HapticTypes::LightImpact, engine::HapticTypes::MediumImpact}));
}

// A tap on a blocked bottle points out what is in its way: each blocker bounces and shows
// its halo for a moment, and nothing else on the board does.
TEST(PlayerTest, ATapOnABlockedBottleHighlightsTheBottlesInItsWay) {
  // b0 waits for t0 and t1; t2 and b1 stand apart. The head tape (green) has no taker, so
  // the line waits and nothing leaves by itself.
  Board board({{"Red", 1, 0, {"t0", "t1"}}, {"Green", 1, 1.5f, {}}},
              {{"Blue", 1, -0.5f, {}}, {"Blue", 1, 0.5f, {}}, {"Red", 1, 2.5f, {}}}, "GBBRR");
  const std::vector<std::string> all = {"b0", "b1", "t0", "t1", "t2"};
  auto shown = [&] {
    std::string out;
    for (const auto& id : all) {
      if (board.B(id)->BlockerHaloShown()) out += id + " ";
    }
    return out;
  };
  auto scale = [&](const std::string& id) {
    return board.B(id)->GetTransform().Find("Pivot")->LocalScale();
  };
  EXPECT_EQ(shown(), "");

  board.Tap("b0");
  board.w.StepFrames(3);
  EXPECT_EQ(shown(), "t0 t1 ");
  EXPECT_NE(scale("t0"), glm::vec3(1.0f)) << "blockers bounce";
  EXPECT_NE(scale("t1"), glm::vec3(1.0f));
  EXPECT_EQ(scale("t2"), glm::vec3(1.0f));
  EXPECT_FALSE(board.B("b0")->IsUnlocked());
  EXPECT_EQ(board.B("b0")->GetTransform().Parent()->GetObject().Name(), "bottom");
  EXPECT_EQ(board.tray->GetCellToPreoccupy(), board.tray->TrayCells()[0].Get());

  // A second tap within the moment shows them for a whole moment again.
  board.w.StepSeconds(0.3);
  board.Tap("b0");
  board.w.StepSeconds(0.3);
  EXPECT_EQ(shown(), "t0 t1 ");
  board.w.StepSeconds(0.3);
  EXPECT_EQ(shown(), "") << "the highlight is brief";
  EXPECT_EQ(scale("t0"), glm::vec3(1.0f));
  EXPECT_EQ(scale("t1"), glm::vec3(1.0f));

  // A blocker taken while highlighted drops its halo and still lands at the tray's size.
  board.Tap("b0");
  board.Tap("t0");
  EXPECT_EQ(shown(), "t1 ");
  board.w.StepSeconds(1);
  EXPECT_EQ(scale("t0"), board.B("t0")->BottleData()->ScaleOnTray());
  EXPECT_EQ(board.B("t0")->GetTransform().Parent()->GetObject().Name(), "Destination");

  // Only what is still in the way is pointed out; a free bottle's tap points out nothing.
  board.Tap("b0");
  EXPECT_EQ(shown(), "t1 ");
  board.w.StepSeconds(1);
  board.Tap("t2");
  board.w.StepFrames(3);
  EXPECT_EQ(shown(), "");
}
