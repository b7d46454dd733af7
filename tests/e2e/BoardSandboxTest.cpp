#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/board/Bottle.h"
#include "game/board/Player.h"
#include "game/board/TrayCell.h"
#include "game/data/StaticPrefs.h"
#include "game/services/AudioManager.h"
#include "tests/e2e/GameDriver.h"
#include "tests/game/board/BoardFixtures.h"
#include "tools/BoardSandbox.h"

namespace {

// The BoardSandbox scene with one shipped level template, as `--level` starts it.
class Sandbox {
 public:
  explicit Sandbox(const std::string& level, const e2e_testing::ContentPatch& patch = {})
      : settings(w.assets.get()) {
    if (patch) patch(*w.assets);
    EXPECT_TRUE(w->Scenes().LoadScene("BoardSandbox"));
    sandbox = w->FindObjectOfType<tools::BoardSandbox>();
    sandbox->SetLevel("Levels/" + level);
    w.Step();
    EXPECT_TRUE(w.assets->Errors().empty()) << w.assets->Errors().front().ToString();
    w.StepSeconds(1);  // the camera settles on the level's pose
  }
  bool Tap(game::Bottle* b) {
    return w.TapWorldPoint(b->GetTransform().Position() + glm::vec3(0, 0.6f, 0));
  }

  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings;
  tools::BoardSandbox* sandbox = nullptr;
};

}  // namespace

// Each shipped level is won by tapping, whenever a cell is free, the free bottle the line
// will need soonest.
TEST(BoardSandboxTest, EveryShippedLevelIsWonByTappingFreeBottles) {
  testing_support::LogCapture log;
  for (const char* level : {"Small", "Medium", "Locked", "TwoPlatforms"}) {
    SCOPED_TRACE(level);
    Sandbox s(level);
    ASSERT_TRUE(s.sandbox->Line());
    const int bottles = s.sandbox->BottlesLeft();
    EXPECT_GT(bottles, 0);
    // Set-up gave every bottle's tape pieces its colour's tape material.
    for (auto& p : s.sandbox->Line()->BottlesPlatforms()) {
      for (auto& b : p->AllBottles()) {
        for (const auto& piece : b->GetTapeBlends()) {
          EXPECT_EQ(piece.Renderer->SharedMaterial(), b->ColorData()->TapeMaterial().Get());
        }
      }
    }
    int taps = 0;
    for (int frame = 0; frame < 60 * 120 && !s.sandbox->Won() && !s.sandbox->Lost(); ++frame) {
      if (s.sandbox->Tray()->GetCellToPreoccupy()) {
        if (game::Bottle* b = board_testing::NextBottle(*s.sandbox->Tray(), *s.sandbox->Line())) {
          EXPECT_TRUE(s.Tap(b));
          ++taps;
        }
      }
      s.w.Step();
    }
    EXPECT_TRUE(s.sandbox->Won());
    EXPECT_FALSE(s.sandbox->Lost());
    EXPECT_EQ(taps, bottles) << "each bottle took one tap";
    EXPECT_FALSE(game::Player::Instance()->ControlsActive());
  }
  int won = 0;
  for (const auto& line : log.lines) won += line == "board: level won";
  EXPECT_EQ(won, 4);
}

// Filling the usable cells with bottles the head tape does not fit loses the level once,
// with every tray bottle's mark shown.
TEST(BoardSandboxTest, FillingTheTrayWithTheWrongColoursLoses) {
  testing_support::LogCapture log;
  Sandbox s("Locked", e2e_testing::OneCellTimedLocked());  // one usable cell, two locked
  std::vector<game::Bottle*> tapped;
  for (int frame = 0; frame < 600 && !s.sandbox->Lost(); ++frame) {
    const game::ColorData* head = s.sandbox->Line()->PreviewTape()->ColorData();
    if (s.sandbox->Tray()->GetCellToPreoccupy()) {
      for (game::Bottle* b : board_testing::FreeBottles(*s.sandbox->Line())) {
        if (b->ColorData() == head) continue;
        EXPECT_TRUE(s.Tap(b));
        tapped.push_back(b);
        break;
      }
    }
    s.w.Step();
  }
  ASSERT_TRUE(s.sandbox->Lost());
  EXPECT_FALSE(s.sandbox->Won());
  EXPECT_EQ(s.sandbox->Tray()->UnlockedCellsAmount(), 1);
  EXPECT_EQ(tapped.size(), 1u);
  auto onTray = s.sandbox->Tray()->BottlesOnTray();
  ASSERT_EQ(onTray.size(), 1u);
  EXPECT_EQ(onTray[0].Get(), tapped[0]);
  for (auto& b : onTray) {
    EXPECT_TRUE(b->GetTransform().Find("ExclamationMark")->GetObject().ActiveSelf());
  }
  s.w.StepSeconds(2);
  int lost = 0;
  for (const auto& line : log.lines) lost += line == "board: level lost";
  EXPECT_EQ(lost, 1);
}

// The sandbox has its sound: loading counts as over, a tap is played from the player and
// the ties and the take-off from the bottle.
TEST(BoardSandboxTest, TapsTiesAndTakeOffsAreHeard) {
  game::StaticPrefs::SetLoadingComplete(false);
  Sandbox s("Small");
  ASSERT_TRUE(game::AudioManager::Instance());
  EXPECT_TRUE(game::StaticPrefs::LoadingComplete());
  engine::Object& player = game::Player::Instance()->GetObject();
  EXPECT_FALSE(player.GetComponent<engine::AudioSource>());
  game::Bottle* b = board_testing::NextBottle(*s.sandbox->Tray(), *s.sandbox->Line());
  ASSERT_TRUE(b);
  ASSERT_TRUE(s.Tap(b));
  s.w.Step();
  EXPECT_TRUE(player.GetComponent<engine::AudioSource>()) << "the tap is silent";
  engine::Ref<game::Bottle> bottle(b);
  bool heard = false;
  for (int frame = 0; frame < 60 * 20 && bottle && !heard; ++frame) {
    s.w.Step();
    heard = bottle && bottle->GetObject().GetComponent<engine::AudioSource>();
  }
  EXPECT_TRUE(heard) << "the bottle is silent";
}

// The sandbox plays on: a won level gives way to the next listed one, a lost one restarts.
TEST(BoardSandboxTest, WonLevelGivesWayToTheNextAndALostOneRestarts) {
  testing_support::LogCapture log;
  {
    Sandbox s("Small");
    for (int frame = 0; frame < 60 * 120 && !s.sandbox->Won(); ++frame) {
      if (s.sandbox->Tray()->GetCellToPreoccupy()) {
        if (game::Bottle* b = board_testing::NextBottle(*s.sandbox->Tray(), *s.sandbox->Line())) {
          s.Tap(b);
        }
      }
      s.w.Step();
    }
    ASSERT_TRUE(s.sandbox->Won());
    engine::Ref<engine::Object> oldBoard(s.sandbox->Board());
    s.w.StepSeconds(2.5);
    EXPECT_FALSE(oldBoard) << "the won board is gone";
    EXPECT_EQ(s.sandbox->Level(), "Levels/Medium");
    ASSERT_TRUE(s.sandbox->Board());
    EXPECT_FALSE(s.sandbox->Won());
    size_t bottles = 0;
    for (auto& p : s.sandbox->Line()->BottlesPlatforms()) bottles += p->AllBottles().size();
    EXPECT_GT(bottles, 0u);
    EXPECT_EQ(s.sandbox->BottlesLeft(), static_cast<int>(bottles)) << "counted once";
    EXPECT_TRUE(game::Player::Instance()->ControlsActive());
  }

  // One usable cell: one wrong bottle loses.
  Sandbox lost("Locked", e2e_testing::OneCellTimedLocked());
  for (int frame = 0; frame < 600 && !lost.sandbox->Lost(); ++frame) {
    const game::ColorData* head = lost.sandbox->Line()->PreviewTape()->ColorData();
    if (lost.sandbox->Tray()->GetCellToPreoccupy()) {
      for (game::Bottle* b : board_testing::FreeBottles(*lost.sandbox->Line())) {
        if (b->ColorData() == head) continue;
        lost.Tap(b);
        break;
      }
    }
    lost.w.Step();
  }
  ASSERT_TRUE(lost.sandbox->Lost());
  engine::Ref<engine::Object> lostBoard(lost.sandbox->Board());
  lost.w.StepSeconds(2.5);
  EXPECT_FALSE(lostBoard);
  EXPECT_EQ(lost.sandbox->Level(), "Levels/Locked") << "a lost level starts again";
  EXPECT_FALSE(lost.sandbox->Lost());
  EXPECT_EQ(lost.sandbox->Tray()->BottlesOnTray().size(), 0u);
  EXPECT_TRUE(game::Player::Instance()->ControlsActive());
}
