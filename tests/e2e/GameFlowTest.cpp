#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/TextLabel.h"
#include "game/data/DebugSwitches.h"
#include "game/data/SettingsFacade.h"
#include "game/data/StaticPrefs.h"
#include "game/debug/EzCheats.h"
#include "game/flow/GameTimer.h"
#include "game/flow/MovesTracker.h"
#include "game/flow/SceneTransitionController.h"
#include "game/presentation/CameraController.h"
#include "tests/e2e/GameDriver.h"

using e2e_testing::UIState;

using e2e_testing::Game;

namespace {

// From the main menu into the saved level, the board taking taps.
void StartLevel(Game& g) {
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
}

// Counts what a loss would leave behind: the limits running out and the lose state.
struct LossWatch {
  explicit LossWatch(Game& g) {
    game::GameTimer::Instance()->NoTimeLeftEvent.Subscribe([this] { ++outOfTime; });
    game::MovesTracker::Instance()->NoMovesLeftEvent.Subscribe([this] { ++outOfMoves; });
    g.UI()->EnterStateEvent.Subscribe([this](UIState s) { entered.push_back(s); });
  }
  int outOfTime = 0, outOfMoves = 0;
  std::vector<UIState> entered;
};

// The level that was saved as `savedLevel` ended won and only won: the win screen shows
// and stays, progress and the reward were counted once, and no loss was ever raised.
void ExpectWonOnly(Game& g, const LossWatch& watch, int savedLevel) {
  ASSERT_TRUE(g.Level() && g.Level()->CompleteWithVictory());
  ASSERT_TRUE(g.ReachState(UIState::Finish));
  g.w.StepSeconds(5);  // past every end screen's delay
  EXPECT_EQ(g.State(), UIState::Finish);
  EXPECT_TRUE(g.Active("Win Screen"));
  EXPECT_FALSE(g.Active("Lose Screens"));
  EXPECT_EQ(std::count(watch.entered.begin(), watch.entered.end(), UIState::Lose), 0);
  EXPECT_EQ(std::count(watch.entered.begin(), watch.entered.end(), UIState::Finish), 1);
  EXPECT_EQ(watch.outOfTime, 0);
  EXPECT_EQ(watch.outOfMoves, 0);
  EXPECT_EQ(g.Prefs()->LevelIndex(), savedLevel + 1);
  EXPECT_EQ(g.Prefs()->CompleteLevelsCount(), 1);
  EXPECT_EQ(g.Prefs()->Coins(), game::SettingsFacade::Instance().GameSettings().CoinsAddByLevel());
}

}  // namespace

// A first launch goes from the loading screen, its bar reaching 100 %, straight into the
// tutorial level; with the tutorials behind, the main menu shows and its play control
// starts the next level.
TEST(GameFlowTest, BootLeadsToTheTutorialOrToTheMainMenu) {
  {
    Game g;
    std::vector<std::string> texts;
    ASSERT_TRUE(g.RunUntil([&] {
      if (auto* loading = game::SceneTransitionController::Instance()) {
        auto* text = loading->GetObject().GetComponentInChildren<engine::TextLabel>();
        if (text && (texts.empty() || texts.back() != text->Text())) texts.push_back(text->Text());
      }
      return g.Level() != nullptr;
    }));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Loading: 100.00%");
    std::vector<UIState> entered;
    g.UI()->EnterStateEvent.Subscribe([&](UIState s) { entered.push_back(s); });
    EXPECT_EQ(g.LevelName(), "Tutorial Tap");
    EXPECT_TRUE(g.ReachState(UIState::ActionPhase));
    EXPECT_TRUE(entered.empty()) << "no detour through the main menu";
    EXPECT_FALSE(g.Active("Main Menu"));
    EXPECT_TRUE(g.RunUntil([] { return game::SceneTransitionController::Instance() == nullptr; }))
        << "the loading screen goes once the game is covered";
    EXPECT_TRUE(game::StaticPrefs::LoadingComplete());
  }
  {
    Game g(3);
    ASSERT_TRUE(g.ReachState(UIState::Start));
    EXPECT_TRUE(g.Active("Main Menu"));
    EXPECT_EQ(g.Level(), nullptr);
    ASSERT_TRUE(g.TapControl("OnStartGameClick"));
    ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
    EXPECT_EQ(g.LevelName(), "Medium");
    EXPECT_FALSE(g.Active("Main Menu"));
  }
}

// Winning passes through the goals display's transition, saves progress before the win
// screen shows; continue leads back to the main menu and on to the next level.
TEST(GameFlowTest, AWonLevelAdvancesProgressAndContinueLeadsToTheNext) {
  Game g(3);  // Medium, the first regular level
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  std::vector<UIState> entered;
  g.UI()->EnterStateEvent.Subscribe([&](UIState s) { entered.push_back(s); });
  g.PlayToTheEnd();
  ASSERT_TRUE(g.Level()->CompleteWithVictory());
  const double wonAt = g.w->GetTime().TimeSeconds();
  ASSERT_TRUE(g.RunUntil([&] { return g.Prefs()->LevelIndex() == 4; }, 5));
  EXPECT_NEAR(g.w->GetTime().TimeSeconds() - wonAt, 1.6, 0.05)
      << "the shipped win screen delay with the goals display shown";
  EXPECT_NE(g.State(), UIState::Finish) << "progress is stored before the win screen";
  EXPECT_EQ(g.Prefs()->CompleteLevelsCount(), 1);
  EXPECT_EQ(g.Prefs()->Coins(), game::SettingsFacade::Instance().GameSettings().CoinsAddByLevel());
  ASSERT_TRUE(g.ReachState(UIState::Finish));
  EXPECT_TRUE(g.Active("Win Screen"));
  EXPECT_FALSE(g.Active("Lose Screens"));
  ASSERT_TRUE(g.TapEndScreenControl());
  ASSERT_TRUE(g.ReachState(UIState::Start));
  EXPECT_EQ(g.Level(), nullptr) << "the won level is gone under the cover";
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  EXPECT_EQ(g.LevelName(), "Locked");
  EXPECT_EQ(entered,
            (std::vector<UIState>{UIState::TransitionToWin, UIState::Finish, UIState::LoadingScreen,
                                  UIState::Start, UIState::LoadingScreen, UIState::ActionPhase}));
}

// A full tray loses; retry rebuilds the same level from its template under the cover.
TEST(GameFlowTest, ALostLevelIsRetriedFromItsTemplate) {
  Game g(4, e2e_testing::OneCellTimedLocked());  // Locked: one usable cell
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase)) << "the cover up and out of the way";
  game::Level* first = g.Level();
  ASSERT_EQ(g.LevelName(), "Locked");
  engine::Ref<engine::Object> firstObject = &first->GetObject();
  g.SendAMismatchToTheTray();
  ASSERT_TRUE(g.RunUntil([&] { return first->Complete(); }, 30));
  EXPECT_FALSE(first->CompleteWithVictory());
  EXPECT_FALSE(game::Player::Instance()->ControlsActive());
  ASSERT_TRUE(g.ReachState(UIState::Lose));
  EXPECT_TRUE(g.Active("Lose Screens"));
  EXPECT_EQ(g.Prefs()->LevelIndex(), 4);
  EXPECT_EQ(g.Prefs()->Coins(), 0);
  ASSERT_TRUE(g.TapEndScreenControl());
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  EXPECT_FALSE(firstObject) << "the lost level is destroyed";
  ASSERT_TRUE(g.Level());
  EXPECT_EQ(g.LevelName(), "Locked");
  EXPECT_FALSE(g.Level()->Complete());
  EXPECT_EQ(g.Prefs()->LevelIndex(), 4);
}

// A time-limited level left alone is lost when its clock reaches zero, not before.
TEST(GameFlowTest, ATimedLevelIsLostAtZero) {
  Game g(4, e2e_testing::OneCellTimedLocked());  // Locked: 40 seconds
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  game::GameTimer* timer = game::GameTimer::Instance();
  ASSERT_TRUE(timer);
  ASSERT_TRUE(g.RunUntil([&] { return !timer->HeldUntilPlayable(); }, 5));
  EXPECT_EQ(timer->SecondsLeft(), 40);
  g.w.StepSeconds(30);
  EXPECT_FALSE(g.Level()->Complete());
  EXPECT_NEAR(timer->SecondsLeft(), 10, 0.05);
  ASSERT_TRUE(g.RunUntil([&] { return g.Level()->Complete(); }, 11));
  EXPECT_EQ(timer->SecondsLeft(), 0);
  EXPECT_FALSE(g.Level()->CompleteWithVictory());
  EXPECT_TRUE(g.ReachState(UIState::Lose));
}

// The clock is the player's: it holds its full time while the camera glides onto the
// board, and starts once the camera has come to rest on the play pose, each time a timed
// level starts (a restart glides in again).
TEST(GameFlowTest, TheClockStartsWhenTheBoardIsInPlace) {
  Game g(4, e2e_testing::OneCellTimedLocked());  // Locked: timed
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  game::GameTimer* timer = game::GameTimer::Instance();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "started from the menu" : "restarted");
    ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
    auto* camera = game::CameraController::Instance();
    const engine::Transform& pivot = camera->Pivot()->GetTransform();
    const engine::Transform& ap =
        g.Level()->LevelCameraSettings()->APCameraConfig().Location->GetTransform();
    const float glide = glm::length(ap.Position() - pivot.Position());
    int heldFrames = 0;
    float lastLeft = glide;
    for (; heldFrames < 600 && timer->HeldUntilPlayable(); ++heldFrames) {
      EXPECT_EQ(timer->SecondsLeft(), g.Level()->TimerSeconds()) << "frame " << heldFrames;
      g.w.Step();
      // Once the board is measured again (its tapes laid out, a frame or two in), the
      // camera only closes in: nothing else, such as the menu's road zoom, pulls it back.
      const float left = glm::length(ap.Position() - pivot.Position());
      if (heldFrames >= 2) {
        EXPECT_LE(left, lastLeft + 1e-4f) << "the camera backs away at frame " << heldFrames;
      }
      lastLeft = left;
    }
    ASSERT_FALSE(timer->HeldUntilPlayable()) << "the glide never came to rest";
    EXPECT_GT(heldFrames, 30) << "the glide took at least half a second";
    EXPECT_LT(heldFrames, 240) << "and was over within four";
    EXPECT_LE(glm::length(ap.Position() - pivot.Position()), 0.06f * std::max(glide, 0.01f))
        << "the camera is at the play pose when the clock starts";
    EXPECT_EQ(timer->SecondsLeft(), g.Level()->TimerSeconds());
    g.w.StepSeconds(5);
    EXPECT_NEAR(timer->SecondsLeft(), g.Level()->TimerSeconds() - 5, 0.05);
    if (round == 0) {
      engine::Ref<engine::Object> first = &g.Level()->GetObject();
      ASSERT_TRUE(g.TapControl("RestartLevel"));
      ASSERT_TRUE(g.RunUntil([&] { return !first; }));
    }
  }
}

// The level's own rules in the shipped game: a level limited by nothing initialises no
// tracker, a tutorial level leaves input to its tutorial, and without the smooth transition
// a decided level goes straight through the cover with no end screen.
TEST(GameFlowTest, LevelRulesForLimitsTutorialsAndTheQuickTransition) {
  {
    Game g;
    game::Level* started = nullptr;
    const auto token = game::Level::TutorialLevelStartedEvent.Subscribe(
        [&](game::Level* level) { started = level; });
    ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
    game::Level::TutorialLevelStartedEvent.Unsubscribe(token);
    EXPECT_EQ(started, g.Level()) << "the tutorial is told";
    EXPECT_FALSE(game::Player::Instance()->ControlsActive()) << "and it opens input, not the level";
    EXPECT_EQ(g.Level()->LoseCondition(), game::LoseCondition::Other);
    EXPECT_TRUE(game::GameTimer::Instance()->LevelIsOver()) << "no tracker set up";
    EXPECT_EQ(game::MovesTracker::Instance()->MovesLeft(), 0);
  }
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "won" : "lost");
    Game g(1);
    ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
    g.w->System<game::DebugSwitches>().SetSmoothLevelTransition(false);
    std::vector<UIState> entered;
    g.UI()->EnterStateEvent.Subscribe([&](UIState s) { entered.push_back(s); });
    engine::Ref<engine::Object> first = &g.Level()->GetObject();
    if (win) {
      g.PlayToTheEnd();
    } else {
      g.Level()->Lose();
    }
    ASSERT_TRUE(g.RunUntil([&] { return !first && g.Level() && g.Level()->LevelActive(); }));
    EXPECT_EQ(entered, (std::vector<UIState>{UIState::LoadingScreen, UIState::ActionPhase}));
    EXPECT_EQ(g.LevelName(), win ? "Tutorial Magnet" : "Small");
    EXPECT_EQ(g.Prefs()->LevelIndex(), win ? 2 : 1);
  }
}

// The shipped interface's state table: which panels each state shows once its animations
// have run, and the perspective camera kept in every state (the shipped game plays in
// perspective).
TEST(GameFlowTest, EachStateShowsItsPanels) {
  Game g(3);
  ASSERT_TRUE(g.ReachState(UIState::Start));
  struct Case {
    UIState state;
    bool menu, win, lose, goals, flyText;
  } cases[] = {
      {UIState::ActionPhase, false, false, false, true, false},
      {UIState::Finish, false, true, false, false, false},
      {UIState::Lose, false, false, true, false, false},
      {UIState::TransitionToWin, false, false, false, false, true},
      {UIState::LoadingScreen, false, false, false, false, false},
      {UIState::Start, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    g.UI()->ChangeState(c.state);
    g.w.StepSeconds(0.5);
    const auto names = engine::EnumNames<UIState>::Get();
    SCOPED_TRACE(std::string(names[static_cast<size_t>(c.state)]));
    EXPECT_EQ(g.Active("Main Menu"), c.menu);
    EXPECT_EQ(g.Active("Upgrade"), c.menu) << "the upgrade panel comes with the menu";
    EXPECT_EQ(g.Active("Win Screen"), c.win);
    EXPECT_EQ(g.Active("Lose Screens"), c.lose);
    EXPECT_EQ(g.Active("Goals"), c.goals);
    EXPECT_EQ(g.Active("Progress"), c.goals);
    EXPECT_EQ(g.Active("Fly Text"), c.flyText);
    EXPECT_FALSE(g.Active("Controls/Joystick")) << "no state shows the joystick";
    EXPECT_FALSE(engine::Camera::Main(*g.w)->Orthographic());
  }
}

// Locked's last tape goes to the bottle in its one open cell, the tray full. When its clock
// runs out in the very frame that bottle leaves the board, the level is won, not lost.
TEST(GameFlowTest, ALevelWonInTheFrameItsClockRunsOutIsWonOnly) {
  const auto toTheLastTie = [](Game& g) {
    StartLevel(g);
    g.PlayToTheEnd([&] { return g.Level()->TapesLine()->TapesLeft() == 0; });
  };
  // A first play counts the frames from the last tie to the win.
  int framesToWin = 0;
  {
    Game first(4, e2e_testing::OneCellTimedLocked());
    ASSERT_NO_FATAL_FAILURE(toTheLastTie(first));
    for (; framesToWin < 300 && !first.Level()->Complete(); ++framesToWin) first.w.Step();
    ASSERT_TRUE(first.Level()->CompleteWithVictory());
  }
  Game g(4, e2e_testing::OneCellTimedLocked());
  ASSERT_NO_FATAL_FAILURE(toTheLastTie(g));
  ASSERT_EQ(g.LevelName(), "Locked");
  EXPECT_FALSE(g.Level()->BaseTray()->HasCellsToOccupy()) << "every open cell holds a bottle";
  EXPECT_EQ(g.Level()->BottlesLeft(), 1);
  LossWatch watch(g);
  g.w.StepFrames(framesToWin - 1);
  ASSERT_FALSE(g.Level()->Complete());
  game::GameTimer* timer = game::GameTimer::Instance();
  // Nothing left on the clock: its next tick, in the winning frame, runs it out.
  timer->InitForLevel(0, true, true);
  g.w.Step();
  EXPECT_EQ(timer->SecondsLeft(), 0);
  ASSERT_TRUE(g.Level()->Complete()) << "the win came in this frame";
  ExpectWonOnly(g, watch, 4);
  EXPECT_TRUE(timer->LevelIsOver());
}

// Moves are counted only when reported; one reported right after the winning tie, with
// one move left, uses it up without losing the level.
TEST(GameFlowTest, TheLastMoveCountedAfterTheWinDoesNotLose) {
  Game g(3, e2e_testing::LimitedByMoves("Medium", 40));
  StartLevel(g);
  game::MovesTracker* moves = game::MovesTracker::Instance();
  while (moves->MovesLeft() > 1) moves->EmulateMove();
  LossWatch watch(g);
  g.PlayToTheEnd();
  ASSERT_TRUE(g.Level()->CompleteWithVictory());
  moves->EmulateMove();
  EXPECT_EQ(moves->MovesLeft(), 0);
  ExpectWonOnly(g, watch, 3);
}

// A won timed level stops its clock: the win screen may wait past the time that was left
// and the level is not lost.
TEST(GameFlowTest, AWonTimedLevelStopsItsClock) {
  Game g(4, e2e_testing::OneCellTimedLocked());  // Locked: timed
  StartLevel(g);
  LossWatch watch(g);
  g.PlayToTheEnd();
  ASSERT_TRUE(g.Level()->CompleteWithVictory());
  game::GameTimer* timer = game::GameTimer::Instance();
  const float left = timer->SecondsLeft();
  ASSERT_GT(left, 0);
  ASSERT_TRUE(g.ReachState(UIState::Finish));
  g.w.StepSeconds(left + 5);
  EXPECT_FLOAT_EQ(timer->SecondsLeft(), left);
  ExpectWonOnly(g, watch, 4);
}

// The reverse order: the clock runs out while the last bottle is still leaving, and the
// bottle's take-off afterwards does not turn the loss into a win.
TEST(GameFlowTest, ABottleLeavingAfterATimeOutDoesNotWinTheLevel) {
  Game g(4, e2e_testing::OneCellTimedLocked());  // Locked: timed
  StartLevel(g);
  g.PlayToTheEnd([&] { return g.Level()->TapesLine()->TapesLeft() == 0; });
  ASSERT_EQ(g.Level()->BottlesLeft(), 1);
  engine::Ref<game::Level> level = g.Level();
  LossWatch watch(g);
  game::GameTimer::Instance()->InitForLevel(0, true, true);
  g.w.Step();
  ASSERT_TRUE(level->Complete()) << "lost on time";
  for (int frame = 0; frame < 300 && level && level->BottlesLeft() > 0; ++frame) g.w.Step();
  ASSERT_TRUE(level) << "the level is still there when its last bottle leaves";
  EXPECT_EQ(level->BottlesLeft(), 0);
  EXPECT_FALSE(level->CompleteWithVictory());
  g.w.StepSeconds(2);
  EXPECT_EQ(watch.outOfTime, 1);
  EXPECT_EQ(std::count(watch.entered.begin(), watch.entered.end(), UIState::Finish), 0);
  EXPECT_EQ(g.Prefs()->LevelIndex(), 4) << "no win was saved";
  EXPECT_EQ(g.Prefs()->CompleteLevelsCount(), 0);
}
