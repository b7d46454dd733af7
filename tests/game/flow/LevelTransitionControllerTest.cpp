/*
 * Drives the shipped level cover in a stepped test world and checks when the curtain covers the
 * screen, when it leaves, when it takes taps and when the action given to ShowScreen runs. The
 * fixture builds a UI manager and the cover, then steps one frame, so a test body starts with the
 * cover's opening animation already under way. The tests then advance time in measured amounts
 * around the clip event, which comes between 0.3 and 0.4 seconds after ShowScreen. HideScreen only
 * sets an animator trigger, so its effect shows in later frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/ui/CanvasSystem.h"
#include "game/flow/LevelTransitionController.h"
#include "game/flow/UIManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/game/flow/UIFixtures.h"
#include "tests/support/TestWorld.h"

using game::LevelTransitionController;
using game::UIState;
using nlohmann::json;

namespace {

// The shipped cover, played by the real animator, beside a UI manager whose HUD is shown
// only in Start.
class CoverTest : public ::testing::Test {
 protected:
  CoverTest() : settings(w.assets.get()) {
    // LoadingScreen lists no active elements, so entering it must switch the Hud object off.
    // ShowScreen's effect on the interface is checked through that.
    json views =
        json::array({{{"title", "Start"}, {"uIState", "Start"}, {"activeElements", {"hud"}}},
                     {{"title", "LoadingScreen"},
                      {"uIState", "LoadingScreen"},
                      {"activeElements", json::array()}}});
    json ui = {
        {"name", "UI"},
        {"components",
         json::array({ui_testing::Component("UIManager", {{"_stateViews", views},
                                                          {"_mainMenuCanvasGroup", nullptr},
                                                          {"_clickDistributor", nullptr}})})},
        {"children",
         json::array({{{"name", "Hud"},
                       {"id", "hud"},
                       {"components", json::array({ui_testing::Component("UIElement")})}}})}};
    manager = board_testing::Build(*w, ui)->GetComponent<game::UIManager>();
    auto t = w.assets->Load<engine::Template>("Templates/Core/Level Cover");
    cover = w->Instantiate(*t);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty error list.
    EXPECT_TRUE(w.assets->Errors().empty()) << w.assets->Errors().front().ToString();
    controller = cover->GetComponent<LevelTransitionController>();
    animator = cover->GetComponent<engine::Animator>();
    curtain = &cover->GetTransform().Find("Curtain")->GetObject();
    w.Step();
  }
  // The comparison with 0 is exact: a curtain still sliding counts as uncovered, and so does an
  // inactive one wherever it stands.
  bool Covered() const {
    return curtain->ActiveInHierarchy() && curtain->GetTransform().LocalPosition().y == 0;
  }

  // Declared before settings, which is built from this world's assets and must be destroyed before
  // them.
  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings;
  // These pointers do not own anything; the objects belong to the world and the pointers dangle
  // once their target is destroyed.
  game::UIManager* manager = nullptr;
  engine::Object* cover = nullptr;
  engine::Object* curtain = nullptr;
  LevelTransitionController* controller = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(CoverTest, AFreshCoverPlaysShowOnItsFirstFrameAndStaysCovered) {
  ASSERT_EQ(LevelTransitionController::Instance(), controller);
  EXPECT_TRUE(animator->IsInState("Show"));
  w.StepSeconds(0.4);
  EXPECT_TRUE(Covered());
  w.StepSeconds(1);
  EXPECT_TRUE(Covered());
}

// The action runs once, through the clip event, at the moment the curtain is fully down.
TEST_F(CoverTest, ShowScreenEntersLoadingScreenAndRunsItsActionOnceWhenCovered) {
  manager->Init();
  // Lets the opening animation finish first, so the clip event counted below belongs to the cover
  // that ShowScreen restarts.
  w.StepSeconds(1);
  int runs = 0;
  bool coveredWhenRun = false;
  controller->ShowScreen([&] {
    ++runs;
    // Sampled inside the action, because a check made after the step could not tell where the
    // curtain stood when the action ran.
    coveredWhenRun = Covered();
  });
  EXPECT_EQ(manager->CurrentState(), UIState::LoadingScreen);
  EXPECT_FALSE(w->Find("UI")->GetTransform().Find("Hud")->GetObject().ActiveSelf());
  w.Step();
  EXPECT_FALSE(Covered()) << "the cover restarts from uncovered";
  // One frame has already been stepped, so taking kDt off brings the total since ShowScreen to 0.3
  // seconds. The next 0.1 reaches 0.4, and the event must fall between the two.
  w.StepSeconds(0.3 - testing_support::TestWorld::kDt);
  EXPECT_EQ(runs, 0);
  w.StepSeconds(0.1);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(coveredWhenRun);
  w.StepSeconds(1);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(controller->HasPendingAction());
}

TEST_F(CoverTest, ASecondShowScreenReplacesThePendingActionAndRestartsTheCover) {
  int first = 0, second = 0;
  controller->ShowScreen([&] { ++first; });
  w.StepSeconds(0.2);
  controller->ShowScreen([&] { ++second; });
  // This is 0.5 seconds after the first call but only 0.3 after the second. Without a restart the
  // event would already have fired.
  w.StepSeconds(0.3);
  EXPECT_EQ(second, 0) << "the cover started again";
  w.StepSeconds(0.1);
  EXPECT_EQ(second, 1);
  w.StepSeconds(1);
  // The replaced action is dropped, not queued behind the new one.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// Without a ShowScreen nothing runs and the interface keeps its state; the authored
// animation uncovers once the cover is down and then rests uncovered.
TEST_F(CoverTest, HideScreenAloneOnlySetsTheTrigger) {
  controller->HideScreen();
  EXPECT_TRUE(animator->GetTrigger(LevelTransitionController::HideParamKeyHash));
  EXPECT_EQ(manager->CurrentState(), UIState::Start);
  EXPECT_FALSE(controller->HasPendingAction());
  w.StepSeconds(0.2);
  EXPECT_TRUE(animator->IsInState("Show")) << "the cover finishes coming down first";
  w.StepSeconds(1.5);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  EXPECT_FALSE(curtain->ActiveSelf());
}

// A trigger left over from an earlier uncovering must not uncover the next cover early.
TEST_F(CoverTest, ShowScreenClearsAStaleHideAndTheActionCanUncover) {
  w.StepSeconds(0.5);
  controller->HideScreen();
  // The first hide is used up here by the move to Hidden, so the next HideScreen leaves a trigger
  // that no transition is waiting for.
  w.StepSeconds(1);
  ASSERT_TRUE(animator->IsInState("Hidden"));
  controller->HideScreen();  // stale: nothing to uncover
  controller->ShowScreen([] {});
  // Long enough for a leftover trigger to have brought the cover down and up again, so still being
  // covered shows that ShowScreen cleared it.
  w.StepSeconds(1.5);
  EXPECT_TRUE(Covered());
  // This HideScreen runs from the clip event, after ShowScreen has done its clearing, so its
  // trigger survives and uncovers the screen.
  controller->ShowScreen([this] { controller->HideScreen(); });
  w.StepSeconds(1.5);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  EXPECT_FALSE(curtain->ActiveSelf());
}

// A cover on its way out must not swallow the first taps on the board it uncovers; the next
// cover takes them again from its start.
TEST_F(CoverTest, TheCoverTakesTapsUntilItIsAskedToLeave) {
  w->System<engine::Screen>().SetSize(1080, 1920);
  const glm::vec2 middle(540, 960);
  auto hitsCover = [&] {
    // Raycast gives null when nothing is hit. A hit on any graphic below the cover's root counts,
    // not just the curtain.
    engine::Graphic* g = w->System<engine::CanvasSystem>().Raycast(middle);
    return g && g->GetTransform().IsChildOf(cover->GetTransform());
  };
  w.StepSeconds(0.5);
  ASSERT_TRUE(Covered());
  EXPECT_TRUE(hitsCover());
  controller->HideScreen();
  // A single frame is enough to stop the taps, long before the curtain itself is gone.
  w.Step();
  EXPECT_TRUE(curtain->ActiveInHierarchy()) << "still sliding away";
  EXPECT_FALSE(hitsCover());
  w.StepSeconds(1.5);
  controller->ShowScreen([] {});
  w.StepSeconds(0.5);
  ASSERT_TRUE(Covered());
  EXPECT_TRUE(hitsCover());
}

TEST_F(CoverTest, DestroyedControllerLetsGoOfTheInstanceAndTheCaptor) {
  auto* captor = cover->GetComponent<game::LevelTransitionEventCaptor>();
  // Without a subscriber at the start, finding the event empty later would prove nothing.
  ASSERT_FALSE(captor->ShowWithoutLogoCompleteEvent.Empty());
  // Only the controller component goes; the cover, its animator and the captor stay, so the clip
  // keeps playing.
  w->Destroy(controller);
  w.Step();
  EXPECT_EQ(LevelTransitionController::Instance(), nullptr);
  EXPECT_TRUE(captor->ShowWithoutLogoCompleteEvent.Empty());
  w.StepSeconds(0.5);  // the clip event still fires, into nobody
}

}  // namespace
