#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "game/board/Player.h"
#include "game/flow/UIManager.h"
#include "game/services/PlayerPrefsManager.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialCustomTapZoneClickHandler.h"
#include "game/tutorial/TutorialStage.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/game/flow/UIFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using ui_testing::Component;
using ui_testing::json;

json Stage(const std::string& id, json fields) {
  json all = {{"_stageHand", nullptr},
              {"_cutOutMask", nullptr},
              {"_cutoutParent", nullptr},
              {"_hintParent", nullptr},
              {"_disableCutoutMask", true},
              {"_disableHand", true},
              {"_disableHintText", true},
              {"_snapHandTarget", nullptr},
              {"_stageDelay", 0},
              {"_blockControls", false},
              {"_unlockControlsWithDelay", false},
              {"_enableControlsDelay", 0},
              {"_booster", false},
              {"_boosterType", "None"},
              {"_customTapZoneEnabled", false},
              {"_tapZoneTargetIndex", 0},
              {"_customTapZone", nullptr}};
  all.update(fields);
  return {{"name", id}, {"id", id}, {"components", {Component("TutorialStage", all)}}};
}

json Button(const std::string& id, glm::vec2 at) {
  return {
      {"name", id},
      {"id", id},
      {"components", {ui_testing::Rect(at, {100, 100}), Component("Image"), Component("Button")}}};
}

// A player, saved values, a UI manager whose click distributor knows two buttons, a tap
// zone, and a tutorial of three stages: one shown at once that holds the board and opens it
// only later, one that teaches booster 2 through the zone onto button 1, one after a delay.
struct Lesson {
  testing_support::LogCapture quiet;
  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings{w.assets.get()};
  game::Tutorial* tutorial = nullptr;
  std::vector<game::TutorialStage*> stages;
  game::TutorialCustomTapZoneClickHandler* zone = nullptr;
  std::vector<engine::Button*> buttons;

  Lesson() {
    board_testing::Build(*w, {{"name", "Player"}, {"components", {Component("Player")}}});
    board_testing::Build(*w,
                         {{"name", "Prefs"}, {"components", {Component("PlayerPrefsManager")}}});
    engine::Object* ui = board_testing::Build(
        *w,
        {{"name", "Canvas"},
         {"components",
          {ui_testing::FullRect(), Component("Canvas"),
           Component("ClickDistributor", {{"_distributeForButtons", {"button0", "button1"}}}),
           Component("UIManager", {{"_stateViews", json::array()},
                                   {"_mainMenuCanvasGroup", nullptr},
                                   {"_clickDistributor", "Canvas"}})}},
         {"id", "Canvas"},
         {"children",
          {Button("button0", {-200, 0}),
           Button("button1", {200, -300}),
           {{"name", "Zone"},
            {"id", "zone"},
            {"active", false},
            {"components",
             {ui_testing::Rect({0, 0}, {120, 120}), Component("Image", {{"_color", {1, 1, 1, 0}}}),
              Component("TutorialCustomTapZoneClickHandler", {{"_propagateToIndex", 0}})}}},
           {{"name", "Tutorial"},
            {"components",
             {Component("Tutorial", {{"_tutorialStages", {"hold", "booster", "late"}},
                                     {"_tutorialProgress", 0}})}},
            {"children",
             {Stage("hold", {{"_blockControls", true},
                             {"_unlockControlsWithDelay", true},
                             {"_enableControlsDelay", 2}}),
              Stage("booster", {{"_booster", true},
                                {"_boosterType", "Booster_2"},
                                {"_customTapZoneEnabled", true},
                                {"_tapZoneTargetIndex", 1},
                                {"_customTapZone", "zone"}}),
              Stage("late", {{"_stageDelay", 1.5}})}}}}}});
    tutorial = ui->GetComponentInChildren<game::Tutorial>();
    zone = board_testing::Find<game::TutorialCustomTapZoneClickHandler>(ui, "Zone");
    for (const char* s : {"hold", "booster", "late"}) {
      stages.push_back(board_testing::Find<game::TutorialStage>(ui, s));
    }
    for (const char* b : {"button0", "button1"}) {
      buttons.push_back(board_testing::Find<engine::Button>(ui, b));
    }
    w.Step();
  }
  bool Shown(int i) { return stages[static_cast<size_t>(i)]->GetObject().ActiveSelf(); }
  game::Player& Player() { return *game::Player::Instance(); }
  game::PlayerPrefsManager& Prefs() { return *game::PlayerPrefsManager::Instance(); }
};

}  // namespace

// A stage without a delay shows within the call that starts it; one that opens input
// later does so after its delay and never lifts its own hold, even when it is done.
TEST(TutorialStageTest, AHoldingStageWithDelayedInputNeverLiftsItsHold) {
  Lesson l;
  EXPECT_FALSE(l.Shown(0)) << "hidden until the level starts the lesson";
  l.tutorial->InitTutorial();
  EXPECT_TRUE(l.Shown(0));
  EXPECT_TRUE(l.Player().ControlsBlockedByTutorial());
  EXPECT_FALSE(l.Player().ControlsActive());
  l.w.StepSeconds(1.9);
  EXPECT_FALSE(l.Player().ControlsActive());
  l.w.StepSeconds(0.2);
  EXPECT_TRUE(l.Player().ControlsActive()) << "opened after its 2 s";
  l.stages[0]->ProgressStage();
  EXPECT_TRUE(l.Player().ControlsBlockedByTutorial()) << "the hold stays for a later stage";
  EXPECT_EQ(l.tutorial->StageIndex(), 1);
}

// A booster stage grants one free use only to a player who has not stocked up, and its
// tap zone sits on the target button and hands presses on to it.
TEST(TutorialStageTest, ABoosterStageGrantsOneUseAndItsZonePassesPressesOn) {
  struct Case {
    int held, after;
  } cases[] = {{0, 1}, {2, 3}, {3, 3}};  // booster 2 starts with 2 uses
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    Lesson l;
    l.Prefs().SetBooster2Uses(c.held);
    const int b1 = l.Prefs().Booster1Uses(), b3 = l.Prefs().Booster3Uses();
    l.tutorial->InitTutorial();
    l.stages[0]->ProgressStage();
    ASSERT_TRUE(l.Shown(1));
    EXPECT_EQ(l.Prefs().Booster2Uses(), c.after);
    EXPECT_EQ(l.Prefs().Booster1Uses(), b1);
    EXPECT_EQ(l.Prefs().Booster3Uses(), b3);
  }

  Lesson l;
  l.tutorial->InitTutorial();
  l.stages[0]->ProgressStage();
  ASSERT_TRUE(l.zone->GetObject().ActiveSelf());
  EXPECT_EQ(l.zone->GetTransform().Position(), l.buttons[1]->GetTransform().Position());
  int clicks0 = 0, clicks1 = 0;
  l.buttons[0]->OnClick.Subscribe([&] { ++clicks0; });
  l.buttons[1]->OnClick.Subscribe([&] { ++clicks1; });
  l.w.Step();
  l.w.Tap(glm::vec2(l.zone->GetTransform().Position()));
  EXPECT_EQ(clicks1, 1) << "the press lands on the button it covers";
  EXPECT_EQ(clicks0, 0);

  // An index the distributor lacks: the zone goes to the origin and hands nothing on.
  l.zone->Initialize(7);
  l.zone->Snap();
  EXPECT_EQ(l.zone->GetTransform().Position(), glm::vec3(0));
  engine::PointerEventData data;
  l.zone->OnPointerClick(data);
  EXPECT_EQ(clicks0 + clicks1, 1);
}

// A delayed stage appears after its delay; the last stage's progress hides everything and
// nothing happens past the end.
TEST(TutorialStageTest, ADelayedStageWaitsAndTheEndHidesEverything) {
  Lesson l;
  l.tutorial->InitTutorial();
  l.stages[0]->ProgressStage();
  l.stages[1]->ProgressStage();
  EXPECT_FALSE(l.Shown(2));
  l.w.StepSeconds(1.4);
  EXPECT_FALSE(l.Shown(2));
  l.w.StepSeconds(0.2);
  EXPECT_TRUE(l.Shown(2));
  l.stages[2]->ProgressStage();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(l.Shown(i));
  EXPECT_EQ(l.tutorial->StageIndex(), 3);
  l.tutorial->ProgressStage();
  EXPECT_EQ(l.tutorial->StageIndex(), 3);
}
