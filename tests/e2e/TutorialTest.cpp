#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/boosters/UIGameBoosters.h"
#include "game/services/BoosterUses.h"
#include "game/tutorial/SkipTutorialHint.h"
#include "game/tutorial/Tutorial.h"
#include "tests/e2e/GameDriver.h"
#include "tests/support/RunGame.h"

using e2e_testing::Game;
using e2e_testing::UIState;

namespace {

game::TutorialStage* Shown(game::Tutorial& tutorial) {
  for (auto& stage : tutorial.Stages()) {
    if (stage && stage->GetObject().ActiveSelf()) return stage.Get();
  }
  return nullptr;
}

game::Bottle* FreeBottle(game::Level& level) {
  return board_testing::NextBottle(*level.BaseTray(), *level.TapesLine());
}

}  // namespace

// A first launch plays the lesson before anything else: the hand on a bottle with input
// open, then a held-back board until the player presses OK, then a skip area; past the
// last stage the level is an ordinary one, played to its win and followed by the next
// tutorial level.
TEST(TutorialTest, AFreshStartPlaysTheLessonStageByStage) {
  Game g;
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  ASSERT_EQ(g.LevelName(), "Tutorial Tap");
  EXPECT_FALSE(g.Active("Main Menu"));
  game::Tutorial* tutorial = game::Tutorial::Instance();
  ASSERT_TRUE(tutorial);
  game::Player* player = game::Player::Instance();
  EXPECT_EQ(Shown(*tutorial), nullptr) << "the first stage waits for the camera";
  EXPECT_FALSE(player->ControlsActive()) << "and so does input";

  // Stage 0: the hand points at the bottle it names, and the board answers taps.
  ASSERT_TRUE(g.RunUntil([&] { return Shown(*tutorial) != nullptr; }, 2));
  game::TutorialStage* tap = Shown(*tutorial);
  EXPECT_EQ(tutorial->StageIndex(), 0);
  EXPECT_TRUE(player->ControlsActive());
  EXPECT_FALSE(player->ControlsBlockedByTutorial());
  ASSERT_TRUE(tap->SnapHandTarget());
  g.w.StepSeconds(0.5);  // the camera settles; the hand keeps to the bottle
  const glm::vec3 bottleOnScreen = engine::Camera::Main(*g.w)->WorldToScreenPoint(
      tap->SnapHandTarget()->GetTransform().Position());
  const glm::vec3 hand = tap->StageHand()->GetTransform().Position();
  EXPECT_NEAR(hand.x, bottleOnScreen.x, 1);
  EXPECT_NEAR(hand.y, bottleOnScreen.y, 1);
  EXPECT_TRUE(tap->StageHand()->GetObject().ActiveInHierarchy());
  EXPECT_TRUE(tap->CutOutMask()->GetObject().ActiveInHierarchy());

  game::Level* level = g.Level();
  game::Bottle* first = FreeBottle(*level);
  ASSERT_TRUE(first);
  ASSERT_TRUE(g.w.TapWorldPoint(first->GetTransform().Position() + glm::vec3(0, 0.6f, 0)));
  EXPECT_EQ(tutorial->StageIndex(), 1) << "taking a bottle ends the tap stage";

  // Stage 1: shown after its delay, with the board held back until OK.
  ASSERT_TRUE(g.RunUntil([&] { return Shown(*tutorial) != nullptr; }, 3));
  game::TutorialStage* tie = Shown(*tutorial);
  EXPECT_TRUE(tie->BlockControls());
  EXPECT_TRUE(player->ControlsBlockedByTutorial());
  EXPECT_FALSE(tie->StageHand()->GetObject().ActiveInHierarchy()) << "this stage has no hand";
  ASSERT_TRUE(g.RunUntil([&] { return level->BaseTray()->BottlesOnTray().size() == 1; }, 3))
      << "the tapped bottle lands; its tape waits for OK";
  const int trayBefore = static_cast<int>(level->BaseTray()->BottlesOnTray().size());
  // A bottle the hint's OK does not lie over: a press on OK is the lesson's, not the board's.
  engine::Transform* ok = tie->GetObject().GetTransform().Find("Hint/OK");
  ASSERT_TRUE(ok);
  game::Bottle* held = nullptr;
  for (game::Bottle* b : board_testing::FreeBottles(*level->TapesLine())) {
    const glm::vec3 at = engine::Camera::Main(*g.w)->WorldToScreenPoint(
        b->GetTransform().Position() + glm::vec3(0, 0.6f, 0));
    if (!held && !engine::RectTransform::Of(ok->GetObject())->ContainsScreenPoint(at)) held = b;
  }
  ASSERT_TRUE(held);
  ASSERT_TRUE(g.w.TapWorldPoint(held->GetTransform().Position() + glm::vec3(0, 0.6f, 0)));
  g.w.StepSeconds(0.5);
  EXPECT_EQ(static_cast<int>(level->BaseTray()->BottlesOnTray().size()), trayBefore)
      << "a tap while the stage holds the board does nothing";
  ASSERT_TRUE(g.TapControl("ProgressStage"));
  EXPECT_FALSE(player->ControlsBlockedByTutorial()) << "OK hands the board back";
  EXPECT_EQ(tutorial->StageIndex(), 2);

  // Stage 2: a press on the skip area ends the lesson.
  game::TutorialStage* clear = Shown(*tutorial);
  ASSERT_TRUE(clear);
  auto* skip = clear->GetObject().GetComponentInChildren<game::SkipTutorialHint>();
  ASSERT_TRUE(skip);
  EXPECT_EQ(level->LevelType(), game::LevelType::Tutorial);
  // Pressed over a bottle, the skip area takes the press and the bottle stays put.
  engine::Ref<game::Bottle> under = board_testing::FreeBottles(*level->TapesLine()).front();
  const glm::vec3 bottleAt = under->GetTransform().Position();
  ASSERT_TRUE(g.w.TapWorldPoint(bottleAt + glm::vec3(0, 0.6f, 0)));
  g.w.StepSeconds(0.3);
  ASSERT_TRUE(under);
  EXPECT_EQ(under->GetTransform().Position(), bottleAt);
  EXPECT_EQ(Shown(*tutorial), nullptr) << "past the last stage every overlay hides";
  EXPECT_EQ(level->LevelType(), game::LevelType::Common);
  EXPECT_TRUE(player->ControlsActive());

  g.PlayToTheEnd();
  ASSERT_TRUE(g.Level()->CompleteWithVictory());
  ASSERT_TRUE(g.ReachState(UIState::Finish));
  ASSERT_TRUE(g.TapEndScreenControl());
  ASSERT_TRUE(g.RunUntil([&] { return g.LevelName() == "Small" && g.Level()->LevelActive(); }))
      << "the next tutorial follows, not the menu";
  EXPECT_EQ(g.Prefs()->LevelIndex(), 1);
}

// A stage reached by the skip area keeps a block it set; stages advance once however often
// they are told, and nothing happens past the end.
TEST(TutorialTest, AdvancingPastTheEndOrTwiceDoesNothing) {
  Game g;
  ASSERT_TRUE(g.RunUntil([&] { return game::Tutorial::Instance() && g.Level()->LevelActive(); }));
  game::Tutorial* tutorial = game::Tutorial::Instance();
  ASSERT_TRUE(g.RunUntil([&] { return Shown(*tutorial) != nullptr; }, 2));
  game::TutorialStage* tap = Shown(*tutorial);
  tap->ProgressStage();
  tap->ProgressStage();
  EXPECT_EQ(tutorial->StageIndex(), 1) << "a stage advances the lesson once";
  ASSERT_TRUE(g.RunUntil([&] { return Shown(*tutorial) != nullptr; }, 3));
  ASSERT_TRUE(game::Player::Instance()->ControlsBlockedByTutorial());
  tutorial->ProgressStage();  // as the skip area does: not the stage's own progress
  EXPECT_TRUE(game::Player::Instance()->ControlsBlockedByTutorial())
      << "skipping a holding stage leaves the hold for a later stage to clear";
  tutorial->ProgressStage();
  tutorial->ProgressStage();
  EXPECT_EQ(tutorial->StageIndex(), 3);
  EXPECT_EQ(Shown(*tutorial), nullptr);
  EXPECT_EQ(g.Level()->LevelType(), game::LevelType::Common);
}

// The booster lesson opens the magnet's button, points at it, grants one free use and holds
// the board until the player presses it; the press spends that use, not coins, and ends
// the stage.
TEST(TutorialTest, TheBoosterLessonGrantsAndChargesItsFreeUse) {
  struct Case {
    int held, granted;
  } cases[] = {{0, 1}, {2, 3}, {3, 3}};  // the magnet starts with 2 uses
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    Game g(2);
    g.w.prefs->SetInt("Booster1Uses", c.held);
    g.w.prefs->SetInt("Coins", 500);
    ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
    ASSERT_EQ(g.LevelName(), "Tutorial Magnet");
    game::Tutorial* tutorial = game::Tutorial::Instance();
    ASSERT_TRUE(g.RunUntil([&] { return Shown(*tutorial) != nullptr; }, 3));
    game::TutorialStage* lesson = Shown(*tutorial);
    game::UIGameBoosters* bar = game::UIGameBoosters::Instance();
    game::UIBoosterButton& magnet = bar->ButtonForType(game::BoosterType::Booster_1);
    EXPECT_EQ(game::BoosterUses::Get(*g.Prefs(), game::BoosterType::Booster_1), c.granted);
    EXPECT_FALSE(magnet.Locked());
    engine::Transform* count = magnet.GetTransform().Find("Face/Uses");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->GetObject().GetComponent<engine::TextLabel>()->Text(),
              std::to_string(c.granted))
        << "the button shows the uses it has now";
    EXPECT_EQ(lesson->SnapHandTarget(), &magnet.GetObject());
    EXPECT_EQ(lesson->StageHand()->GetTransform().Position(), magnet.GetTransform().Position());
    EXPECT_EQ(lesson->CutOutMask()->GetTransform().Position(), magnet.GetTransform().Position());
    EXPECT_TRUE(game::Player::Instance()->ControlsBlockedByTutorial());

    ASSERT_TRUE(g.TapControl("SelectBooster1"));
    EXPECT_EQ(tutorial->StageIndex(), 1) << "the press ends the stage";
    EXPECT_FALSE(game::Player::Instance()->ControlsBlockedByTutorial());
    g.w.StepSeconds(1);
    EXPECT_EQ(game::BoosterUses::Get(*g.Prefs(), game::BoosterType::Booster_1), c.granted - 1)
        << "the magnet spent a use";
    EXPECT_EQ(g.Prefs()->Coins(), 500) << "not coins";
    EXPECT_EQ(g.Level()->BaseTray()->BottlesOnTray().size(), 1u) << "it brought a bottle";
  }
}

// The real game on a data folder: the first run is taught before its first regular level;
// started again on the same folder after that, it opens on the main menu and the lesson
// never returns.
TEST(TutorialTest, AFinishedTutorialNeverReturns) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "bottlelift-tutorial-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto levels = [](const std::string& output) {
    std::vector<std::string> names;
    static const std::regex line(R"(autoplay: frame \d+ (level [^\n]+|ui Start))");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
      names.push_back((*it)[1]);
    }
    return names;
  };
  const auto first = testing_support::RunGame("--headless --autoplay --seed 1 --frames 3000", dir);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const auto firstLevels = levels(first.output);
  ASSERT_GE(firstLevels.size(), 5u) << first.output;
  EXPECT_EQ(firstLevels[0], "level Tutorial Tap");
  EXPECT_EQ(firstLevels[1], "level Small");
  EXPECT_EQ(firstLevels[2], "level Tutorial Magnet");
  EXPECT_EQ(firstLevels[3], "ui Start") << "the menu shows only once the tutorials are done";
  EXPECT_EQ(firstLevels[4], "level Medium");

  const auto again = testing_support::RunGame("--headless --autoplay --seed 1 --frames 400", dir);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  for (const std::string& seen : levels(again.output)) {
    EXPECT_EQ(seen.find("Tutorial"), std::string::npos) << again.output;
    EXPECT_NE(seen, "level Small");
  }
}

// The lessons come before any booster opens: in the tutorial-type level without a lesson
// every button wears its lock and its level, a press on one picks nothing, and playing
// the level through by taps spends no saved use.
TEST(TutorialTest, BeforeTheirLevelTheLessonsBoostersStayLocked) {
  Game g(1);
  for (int type = 1; type <= 3; ++type) {
    g.w.prefs->SetInt("Booster" + std::to_string(type) + "Uses", 2);
  }
  g.w.prefs->SetInt("Coins", 500);
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  ASSERT_EQ(g.LevelName(), "Small");
  ASSERT_EQ(g.Level()->LevelType(), game::LevelType::Tutorial);
  g.w.StepSeconds(0.5);
  ASSERT_TRUE(g.Active("Booster Bar/Bar"));
  game::UIGameBoosters& bar = *game::UIGameBoosters::Instance();
  int selected = 0, used = 0;
  bar.BoosterSelectedEvent.Subscribe([&] { ++selected; });
  bar.BoosterUsedEvent.Subscribe([&] { ++used; });
  const struct {
    game::BoosterType type;
    const char* operation;
    const char* lockLabel;
  } buttons[] = {{game::BoosterType::Booster_1, "SelectBooster1", "Level 4"},
                 {game::BoosterType::Booster_2, "SelectBooster2", "Level 5"}};
  EXPECT_FALSE(bar.ButtonForType(game::BoosterType::Booster_3).Usable())
      << "no extra cell on a tray without locked cells";
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.operation);
    game::UIBoosterButton& button = bar.ButtonForType(b.type);
    EXPECT_TRUE(button.Locked());
    EXPECT_FALSE(button.Usable());
    engine::Transform* label = button.GetTransform().Find("Lock/Level");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetObject().GetComponent<engine::TextLabel>()->Text(), b.lockLabel);
    ASSERT_TRUE(g.TapControl(b.operation));
    g.w.StepSeconds(0.3);
    EXPECT_EQ(bar.SelectedBooster, game::BoosterType::None);
    EXPECT_TRUE(g.Active("HUD/Coins")) << "no hint put the HUD aside";
  }
  g.PlayToTheEnd();
  EXPECT_TRUE(g.Level()->CompleteWithVictory());
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(used, 0);
  for (int type = 1; type <= 3; ++type) {
    EXPECT_EQ(game::BoosterUses::Get(*g.Prefs(), static_cast<game::BoosterType>(type)), 2) << type;
  }
}

// In the magnet lesson the press spends the one use the button shows and lets go: the
// hint closes, the HUD comes back, and the bottle taps that finish the level are the
// player's, spending nothing more. The boosters the lesson does not teach stay locked.
TEST(TutorialTest, TheMagnetLessonSpendsOneUseForItsOnePress) {
  Game g(2);
  g.w.prefs->SetInt("Booster1Uses", 1);
  g.w.prefs->SetInt("Booster2Uses", 2);
  g.w.prefs->SetInt("Coins", 500);
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  ASSERT_EQ(g.LevelName(), "Tutorial Magnet");
  game::Tutorial* tutorial = game::Tutorial::Instance();
  ASSERT_TRUE(g.RunUntil([&] { return Shown(*tutorial) != nullptr; }, 3));
  game::UIGameBoosters& bar = *game::UIGameBoosters::Instance();
  int used = 0;
  bar.BoosterUsedEvent.Subscribe([&] { ++used; });
  game::UIBoosterButton& magnet = bar.ButtonForType(game::BoosterType::Booster_1);
  EXPECT_EQ(magnet.GetTransform()
                .Find("Face/Uses")
                ->GetObject()
                .GetComponent<engine::TextLabel>()
                ->Text(),
            "2")
      << "the lesson's free use on top of the one held";
  for (auto type : {game::BoosterType::Booster_2, game::BoosterType::Booster_3}) {
    EXPECT_TRUE(bar.ButtonForType(type).Locked()) << game::BoosterTypeName(type);
  }
  ASSERT_TRUE(g.TapControl("SelectBooster2"));
  EXPECT_EQ(bar.SelectedBooster, game::BoosterType::None) << "the lesson is about the magnet";

  ASSERT_TRUE(g.TapControl("SelectBooster1"));
  EXPECT_EQ(used, 1);
  EXPECT_EQ(bar.SelectedBooster, game::BoosterType::None);
  g.w.StepSeconds(0.5);
  EXPECT_FALSE(bar.HintVisible());
  EXPECT_TRUE(g.Active("HUD/Coins")) << "the hint gave the HUD back";
  EXPECT_EQ(game::BoosterUses::Get(*g.Prefs(), game::BoosterType::Booster_1), 1);

  // The rest of the lesson and the level, by bottle taps.
  g.PlayToTheEnd();
  EXPECT_TRUE(g.Level()->CompleteWithVictory());
  EXPECT_EQ(used, 1);
  EXPECT_EQ(game::BoosterUses::Get(*g.Prefs(), game::BoosterType::Booster_1), 1);
  EXPECT_EQ(game::BoosterUses::Get(*g.Prefs(), game::BoosterType::Booster_2), 2);
}
