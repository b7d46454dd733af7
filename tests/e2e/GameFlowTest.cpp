#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/ButtonOperation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/SceneTransitionController.h"
#include "game/core/StaticPrefs.h"
#include "game/core/UIManager.h"
#include "game/gameplay/GameTimer.h"
#include "game/gameplay/Player.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/core/gameplay/BoardFixtures.h"
#include "tests/support/TestWorld.h"

using game::UIState;

namespace {

// The shipped game from its boot scene, headless, with saved values in memory: the real
// scenes, the real frame loop and taps where the camera and the canvas show things.
class Game {
 public:
  explicit Game(int savedLevel = 0) : settings(w.assets.get()) {
    game::StaticPrefs::SetLoadingComplete(false);
    w.prefs->SetInt("Level", savedLevel);
    EXPECT_TRUE(w->Scenes().LoadScene("Boot"));
  }

  game::GameManager* Manager() { return game::GameManager::Instance(); }
  game::UIManager* UI() { return game::UIManager::Instance(); }
  game::PlayerPrefsManager* Prefs() { return game::PlayerPrefsManager::Instance(); }
  game::Level* Level() { return Manager() ? Manager()->CurLevel() : nullptr; }
  std::string LevelName() { return Level() ? Level()->GetObject().Name() : "none"; }
  UIState State() { return UI() ? UI()->CurrentState() : UIState::Start; }

  // Steps until the condition holds; false after `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      w.Step();
    }
    return done();
  }
  // Waits for the UI to settle in a state with its panels shown, the boot's loading
  // screen gone.
  bool ReachState(UIState state, double seconds = 20) {
    return RunUntil(
               [&] {
                 return UI() && State() == state && !game::SceneTransitionController::Instance();
               },
               seconds) &&
           (w.StepSeconds(0.5), State() == state);
  }
  // Taps the middle of the on-screen control bound to the operation.
  bool TapControl(const std::string& operation) {
    for (auto* b : w->FindObjectsOfType<engine::ButtonOperation>()) {
      if (b->Operation() != operation) continue;
      const auto corners = b->GetComponent<engine::RectTransform>()->WorldCorners();
      w.Tap(glm::vec2(corners[0] + corners[2]) * 0.5f);
      return true;
    }
    return false;
  }
  // Plays the live level to its end by tapping the bottle the line needs soonest.
  void PlayToTheEnd() {
    RunUntil([&] { return Level() && Level()->LevelActive(); });
    game::Level* level = Level();
    ASSERT_TRUE(level);
    for (int frame = 0; frame < 60 * 120 && !level->Complete(); ++frame) {
      if (game::Player::Instance->ControlsActive() && level->BaseTray()->GetCellToPreoccupy()) {
        if (game::Bottle* b = board_testing::NextBottle(*level->BaseTray(), *level->TapesLine())) {
          ASSERT_TRUE(w.TapWorldPoint(b->GetTransform().Position() + glm::vec3(0, 0.6f, 0)));
          continue;
        }
      }
      w.Step();
    }
  }
  bool Active(const char* panel) {
    engine::Object* canvas = w->Find("Canvas");
    engine::Transform* t = canvas ? canvas->GetTransform().Find(panel) : nullptr;
    return t && t->GetObject().ActiveInHierarchy();
  }

  testing_support::LogCapture quiet;
  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings;
};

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
    EXPECT_EQ(g.LevelName(), "Small");
    EXPECT_TRUE(g.ReachState(UIState::ActionPhase));
    EXPECT_TRUE(entered.empty()) << "no detour through the main menu";
    EXPECT_FALSE(g.Active("Main Menu"));
    EXPECT_TRUE(g.RunUntil([] { return game::SceneTransitionController::Instance() == nullptr; }))
        << "the loading screen goes once the game is covered";
    EXPECT_TRUE(game::StaticPrefs::LoadingComplete());
  }
  {
    Game g(1);
    ASSERT_TRUE(g.ReachState(UIState::Start));
    EXPECT_TRUE(g.Active("Main Menu"));
    EXPECT_EQ(g.Level(), nullptr);
    ASSERT_TRUE(g.TapControl("OnStartGameClick"));
    ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
    EXPECT_EQ(g.LevelName(), "Medium");
    EXPECT_FALSE(g.Active("Main Menu"));
  }
}

// Winning saves progress before the win panel shows; continue leads back to the main
// menu and on to the next level.
TEST(GameFlowTest, AWonLevelAdvancesProgressAndContinueLeadsToTheNext) {
  Game g;
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  std::vector<UIState> entered;
  g.UI()->EnterStateEvent.Subscribe([&](UIState s) { entered.push_back(s); });
  g.PlayToTheEnd();
  ASSERT_TRUE(g.Level()->CompleteWithVictory());
  ASSERT_TRUE(g.RunUntil([&] { return g.Prefs()->LevelIndex() == 1; }, 5));
  EXPECT_NE(g.State(), UIState::Finish) << "progress is stored before the win screen";
  EXPECT_EQ(g.Prefs()->CompleteLevelsCount(), 1);
  EXPECT_EQ(g.Prefs()->Coins(), 15);
  ASSERT_TRUE(g.ReachState(UIState::Finish));
  EXPECT_TRUE(g.Active("Win Panel"));
  EXPECT_FALSE(g.Active("Lose Panel"));
  ASSERT_TRUE(g.TapControl("OnEndScreenBtnClick"));
  ASSERT_TRUE(g.ReachState(UIState::Start));
  EXPECT_EQ(g.Level(), nullptr) << "the won level is gone under the cover";
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  EXPECT_EQ(g.LevelName(), "Medium");
  EXPECT_EQ(entered, (std::vector<UIState>{UIState::Finish, UIState::LoadingScreen, UIState::Start,
                                           UIState::LoadingScreen, UIState::ActionPhase}));
}

// A full tray loses; retry rebuilds the same level from its template under the cover.
TEST(GameFlowTest, ALostLevelIsRetriedFromItsTemplate) {
  Game g(2);  // Locked: one usable cell
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  game::Level* first = g.Level();
  ASSERT_EQ(g.LevelName(), "Locked");
  engine::Ref<engine::Object> firstObject = &first->GetObject();
  // Send a bottle the head tape does not fit into the only cell.
  const game::ColorData* head = first->TapesLine()->PreviewTape()->ColorData();
  for (game::Bottle* b : board_testing::FreeBottles(*first->TapesLine())) {
    if (b->ColorData() == head) continue;
    ASSERT_TRUE(g.w.TapWorldPoint(b->GetTransform().Position() + glm::vec3(0, 0.6f, 0)));
    break;
  }
  ASSERT_TRUE(g.RunUntil([&] { return first->Complete(); }, 30));
  EXPECT_FALSE(first->CompleteWithVictory());
  EXPECT_FALSE(game::Player::Instance->ControlsActive());
  ASSERT_TRUE(g.ReachState(UIState::Lose));
  EXPECT_TRUE(g.Active("Lose Panel"));
  EXPECT_EQ(g.Prefs()->LevelIndex(), 2);
  EXPECT_EQ(g.Prefs()->Coins(), 0);
  ASSERT_TRUE(g.TapControl("Restart"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  EXPECT_FALSE(firstObject) << "the lost level is destroyed";
  ASSERT_TRUE(g.Level());
  EXPECT_EQ(g.LevelName(), "Locked");
  EXPECT_FALSE(g.Level()->Complete());
  EXPECT_EQ(g.Prefs()->LevelIndex(), 2);
}

// A time-limited level left alone is lost when its clock reaches zero, not before.
TEST(GameFlowTest, ATimedLevelIsLostAtZero) {
  Game g(2);  // Locked: 120 seconds
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  game::GameTimer* timer = game::GameTimer::Instance();
  ASSERT_TRUE(timer);
  EXPECT_NEAR(timer->SecondsLeft(), 120, 1);
  g.w.StepSeconds(100);
  EXPECT_FALSE(g.Level()->Complete());
  EXPECT_NEAR(timer->SecondsLeft(), 20, 1);
  ASSERT_TRUE(g.RunUntil([&] { return g.Level()->Complete(); }, 25));
  EXPECT_EQ(timer->SecondsLeft(), 0);
  EXPECT_FALSE(g.Level()->CompleteWithVictory());
  EXPECT_TRUE(g.ReachState(UIState::Lose));
}
