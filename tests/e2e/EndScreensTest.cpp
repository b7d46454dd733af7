#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/GameSettings.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameTimer.h"
#include "game/flow/MovesTracker.h"
#include "game/services/AudioManager.h"
#include "game/ui/UIFlyText.h"
#include "game/ui/UILoseScreen.h"
#include "game/ui/UILoseScreenNoSelection.h"
#include "game/ui/UIProgress.h"
#include "game/ui/UIWinScreen.h"
#include "tests/e2e/GameDriver.h"

using e2e_testing::UIState;

namespace {

struct Game : e2e_testing::Game {
  using e2e_testing::Game::Game;

  std::string Text(const std::string& path) {
    engine::Object* canvas = w->Find("Canvas");
    engine::Transform* t = canvas ? canvas->GetTransform().Find(path) : nullptr;
    auto* label = t ? t->GetObject().GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->Text() : "<no label at " + path + ">";
  }
  // From the main menu into the saved level, ready for taps.
  void Play() {
    ASSERT_TRUE(ReachState(UIState::Start));
    ASSERT_TRUE(TapControl("OnStartGameClick"));
    ASSERT_TRUE(RunUntil([&] { return Level() && Level()->LevelActive(); }));
    // The cover up and away: a tap on it does not reach the board.
    ASSERT_TRUE(ReachState(UIState::ActionPhase));
  }
  bool HasEndScreenControl() { return tools::AutoPlayer::EndScreenControlPoint(*w).has_value(); }
  // Taps where a control stands, shown or not.
  void TapWhere(engine::Button* control) {
    const auto corners = engine::RectTransform::Of(control->GetObject())->WorldCorners();
    w.Tap(glm::vec2(corners[0] + corners[2]) * 0.5f);
  }
};

}  // namespace

// The progress bar fills as the bottles go. The won level goes through the goals display's
// transition (its fly text playing) to the win screen: the completed count, the reward on the
// continue control shown after its delay, then, on the tap, the reward's coins appear together on
// the icon and fly into the counter, each arrival counting it up by exactly one, until it shows the
// saved total; the coins are gone and continue leads on to the next level.
TEST(EndScreensTest, TheWinScreenFliesTheRewardIntoTheCounterAndContinues) {
  Game g(3);  // Medium
  g.w.prefs->SetInt("Coins", 40);
  g.w.prefs->SetInt("CompleteLevelsCount", 6);
  g.Play();
  game::UIProgress* progress = game::UIProgress::Instance();
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->NeedVal(), 0) << "a fresh level's bar is empty";
  std::vector<UIState> entered;
  g.UI()->EnterStateEvent.Subscribe([&](UIState s) { entered.push_back(s); });
  g.PlayToTheEnd();
  ASSERT_TRUE(g.Level()->CompleteWithVictory());
  EXPECT_EQ(progress->NeedVal(), 100) << "every bottle gone";
  ASSERT_TRUE(g.RunUntil([&] { return g.State() == UIState::TransitionToWin; }, 2));
  g.w.StepSeconds(0.3);
  EXPECT_TRUE(g.Active("Fly Text/Label")) << "the fly text plays while the screen waits";
  EXPECT_FALSE(g.Active("HUD/Moves Counter"));

  ASSERT_TRUE(g.RunUntil([&] { return g.State() == UIState::Finish; }, 5));
  EXPECT_EQ(entered.front(), UIState::TransitionToWin);
  game::UIWinScreen* screen = game::UIWinScreen::Instance();
  ASSERT_TRUE(screen);
  const auto& settings = game::SettingsFacade::Instance();
  const int reward = settings.GameSettings().CoinsAddByLevel();
  ASSERT_GT(reward, 1);
  EXPECT_EQ(g.Prefs()->Coins(), 40 + reward);
  EXPECT_EQ(g.Text("Win Screen/Card/Levels Counter"), "Levels completed: 7");
  EXPECT_EQ(g.Text("Win Screen/Card/Continue/Body/Amount"), std::to_string(reward));
  g.w->L10n().SetLanguage("de");
  EXPECT_EQ(g.Text("Win Screen/Card/Levels Counter"), "Geschaffte Level: 7");
  g.w->L10n().SetLanguage("en");

  // The continue control waits for its delay; before it, there is nothing to tap.
  const float continueDelay = settings.JuiceSettings().WinScreen().ContinueButtonDelay;
  g.w.StepSeconds(continueDelay - 0.1);
  EXPECT_FALSE(g.HasEndScreenControl());
  g.TapWhere(screen->ContinueButton());
  EXPECT_FALSE(screen->ButtonClicked()) << "a tap where it will be does nothing";
  EXPECT_EQ(g.Text("HUD/Coins/Count"), "40") << "the counter waits for the flying coins";

  std::vector<int> counts;
  engine::Transform* coins = g.w->Find("Canvas")->GetTransform().Find("Win Screen/Coins");
  engine::Transform* target =
      g.w->Find("Canvas")->GetTransform().Find("HUD/Coins/Icon/Coin Target");
  ASSERT_TRUE(coins && target);
  ASSERT_TRUE(g.TapEndScreenControl());
  EXPECT_TRUE(screen->ButtonClicked());
  ASSERT_TRUE(g.TapEndScreenControl()) << "the control is still there while it shrinks";
  ASSERT_EQ(screen->Coins().size(), static_cast<size_t>(reward)) << "a second tap spawns none";
  EXPECT_EQ(coins->ChildCount(), static_cast<size_t>(reward));
  for (const auto& coin : screen->Coins()) {
    EXPECT_EQ(coin.Coin->GetTransform().LocalScale().x, 0) << "hidden until the spawn delay";
  }
  g.w.StepSeconds(settings.JuiceSettings().WinScreen().CoinsConfiguration.SpawnDelay + 0.05);
  for (const auto& coin : screen->Coins()) {
    EXPECT_EQ(coin.Coin->GetTransform().LocalScale().x, 1) << "all shown together";
  }
  // Every frame of the flight the counter has counted no coin that has not reached it, and
  // every coin that was on it a frame before (two may land in one frame; a coin eases onto
  // the counter in the last frame before its arrival).
  // The counter's sound starts once, with the first coin.
  auto sound = g.w.assets->Load<game::SoundProfile>("Sounds/Profiles/Coin Counter");
  ASSERT_TRUE(sound && sound->HasAudioClips());
  int mismatches = 0, landedBefore = 0, soundStarts = 0, soundBefore = 0, shownAtSound = -1;
  ASSERT_TRUE(g.RunUntil(
      [&] {
        const int shown = std::stoi(g.Text("HUD/Coins/Count"));
        if (counts.empty() || counts.back() != shown) counts.push_back(shown);
        const int playing =
            game::AudioManager::Instance()->CurrentlyPlaying(sound->AudioClips().front());
        if (playing > soundBefore) {
          ++soundStarts;
          if (shownAtSound < 0) shownAtSound = shown;
        }
        soundBefore = std::max(playing, 0);
        int landed = 0;
        for (const auto& coin : screen->Coins()) {
          if (!coin.Coin) return g.State() != UIState::Finish;  // the flight is over
          const glm::vec3 d = coin.Coin->GetTransform().Position() - target->Position();
          landed += glm::length(glm::vec2(d)) < 0.5f;
        }
        if (landed < static_cast<int>(screen->Coins().size())) {
          mismatches += shown - 40 > landed || shown - 40 < landedBefore;
        }
        landedBefore = landed;
        return g.State() != UIState::Finish;
      },
      10));
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(soundStarts, 1);
  EXPECT_GT(shownAtSound, 40) << "not before the first coin";
  EXPECT_LT(shownAtSound, 40 + reward) << "with the first coins, not the last";
  ASSERT_GT(counts.size(), static_cast<size_t>(reward / 2)) << "not all at once";
  EXPECT_EQ(counts.front(), 40);
  EXPECT_EQ(counts.back(), 40 + reward) << "ends at the saved total";
  EXPECT_EQ(coins->ChildCount(), 0u) << "every coin is gone after the flight";
  EXPECT_FALSE(screen->ButtonClicked()) << "the control is armed again";

  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  EXPECT_EQ(g.LevelName(), "Locked") << "the level after Medium";
}

// A full tray, here on a level limited by time with time to spare, opens the screen that
// says so; its retry control appears only after 0.45 s and rebuilds the same level.
TEST(EndScreensTest, AFullTrayOffersARetryThatRestartsTheSameLevel) {
  Game g(4, e2e_testing::OneCellTimedLocked());  // Locked: one usable cell
  g.Play();
  engine::Ref<engine::Object> firstObject = &g.Level()->GetObject();
  g.SendAMismatchToTheTray();
  ASSERT_TRUE(g.RunUntil([&] { return g.State() == UIState::Lose; }, 30));
  EXPECT_TRUE(g.Active("Lose Screens/No Space Left"));
  EXPECT_FALSE(g.Active("Lose Screens/Limit Reached"));
  EXPECT_EQ(g.Text("Lose Screens/No Space Left/Card/Caption/Text"), "NO SPACE LEFT");
  g.w.StepSeconds(game::UILoseScreen::kRetryDelay - 0.1);
  EXPECT_FALSE(g.HasEndScreenControl()) << "no retry yet";
  auto* lose = g.w->FindObjectOfType<game::UILoseScreen>();
  ASSERT_TRUE(lose);
  g.TapWhere(lose->RetryButton());
  auto* animator = lose->GetObject().GetComponent<engine::Animator>();
  g.w.Step();
  EXPECT_TRUE(animator->IsInState("Show")) << "a tap where it will be does not close it";
  g.w->L10n().SetLanguage("de");
  EXPECT_EQ(g.Text("Lose Screens/No Space Left/Card/Caption/Text"), "KEIN PLATZ MEHR");
  g.w->L10n().SetLanguage("en");
  g.w.StepSeconds(0.1);
  EXPECT_TRUE(g.HasEndScreenControl());
  ASSERT_TRUE(g.TapEndScreenControl());
  ASSERT_TRUE(g.RunUntil([&] { return !firstObject && g.Level() && g.Level()->LevelActive(); }));
  EXPECT_EQ(g.LevelName(), "Locked");
  EXPECT_EQ(g.Prefs()->LevelIndex(), 4);
  EXPECT_EQ(game::GameTimer::Instance()->SecondsLeft(), g.Level()->TimerSeconds())
      << "the full time again";
  EXPECT_TRUE(g.ReachState(UIState::ActionPhase));
  EXPECT_FALSE(g.Active("Lose Screens"));
}

// A level whose own limit runs out opens the screen naming it, which restarts the level by
// itself after its delay and its hide animation, with no tap.
TEST(EndScreensTest, AUsedUpLimitNamesItAndRestartsByItself) {
  struct Case {
    int savedLevel;
    const char* level;
    const char* text;
    e2e_testing::ContentPatch patch;
  } cases[] = {{3, "Medium", "NO MOVES LEFT", e2e_testing::LimitedByMoves("Medium", 40)},
               {4, "Locked", "NO TIME LEFT", e2e_testing::OneCellTimedLocked()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Game g(c.savedLevel, c.patch);
    g.Play();
    ASSERT_EQ(g.LevelName(), c.level);
    engine::Ref<engine::Object> first = &g.Level()->GetObject();
    if (g.Level()->LoseCondition() == game::LoseCondition::Moves) {
      for (int i = 0; i < g.Level()->Moves(); ++i) game::MovesTracker::Instance()->EmulateMove();
    } else {
      // The game clock runs the timer out once the board is in place.
      ASSERT_TRUE(g.RunUntil([] { return !game::GameTimer::Instance()->HeldUntilPlayable(); }, 5));
      g.w.StepSeconds(g.Level()->TimerSeconds() + 0.5);
    }
    ASSERT_TRUE(g.RunUntil([&] { return g.State() == UIState::Lose; }, 5));
    EXPECT_TRUE(g.Active("Lose Screens/Limit Reached"));
    EXPECT_FALSE(g.Active("Lose Screens/No Space Left"));
    EXPECT_EQ(g.Text("Lose Screens/Limit Reached/Card/Caption/Text"), c.text);
    EXPECT_FALSE(g.HasEndScreenControl()) << "no choice offered";
    g.w->L10n().SetLanguage("de");
    EXPECT_EQ(g.Text("Lose Screens/Limit Reached/Card/Caption/Text"), c.text)
        << "shown as it stands";
    const double lostAt = g.w->GetTime().TimeSeconds();
    ASSERT_TRUE(g.RunUntil([&] { return g.State() == UIState::LoadingScreen; }, 5));
    const float restartDelay =
        game::SettingsFacade::Instance().JuiceSettings().LoseScreen().RestartDelay;
    EXPECT_NEAR(g.w->GetTime().TimeSeconds() - lostAt, restartDelay + 0.25, 0.05)
        << "the delay, then the hide animation";
    ASSERT_TRUE(g.RunUntil([&] { return !first && g.Level() && g.Level()->LevelActive(); }));
    EXPECT_EQ(g.LevelName(), c.level);
    EXPECT_EQ(g.Prefs()->LevelIndex(), c.savedLevel);
    if (g.Level()->LoseCondition() == game::LoseCondition::Moves) {
      EXPECT_EQ(game::MovesTracker::Instance()->MovesLeft(), g.Level()->Moves());
    } else {
      EXPECT_EQ(game::GameTimer::Instance()->SecondsLeft(), g.Level()->TimerSeconds());
    }
  }
}

// A level pays by its type: the same board won as a regular, a bonus and a boss level saves,
// shows and flies that type's reward, and the rarer kinds are worth more.
TEST(EndScreensTest, BonusAndBossLevelsPayTheirOwnReward) {
  using Amount = int (game::GameSettings::*)() const;
  const struct {
    const char* type;
    Amount reward;
  } cases[] = {{"Common", &game::GameSettings::CoinsAddByLevel},
               {"Bonus", &game::GameSettings::CoinsAddByBonusLevel},
               {"Boss", &game::GameSettings::CoinsAddByBossLevel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Game g(3, [&](engine::AssetStore& assets) {
      auto level = *assets.ReadJson("Levels/Medium");
      for (auto& component : level["fields"]["root"]["components"]) {
        if (component.value("type", "") == "Level") component["fields"]["_levelType"] = c.type;
      }
      assets.AddSource("Levels/Medium", level);
    });
    const game::GameSettings& settings = game::SettingsFacade::Instance().GameSettings();
    EXPECT_GT(settings.CoinsAddByBonusLevel(), settings.CoinsAddByLevel());
    EXPECT_GT(settings.CoinsAddByBossLevel(), settings.CoinsAddByBonusLevel());
    const int reward = (settings.*c.reward)();
    g.w.prefs->SetInt("Coins", 7);
    g.Play();
    ASSERT_EQ(
        engine::EnumNames<game::LevelType>::Get()[static_cast<size_t>(g.Level()->LevelType())],
        std::string(c.type));
    g.PlayToTheEnd();
    ASSERT_TRUE(g.ReachState(UIState::Finish));
    EXPECT_EQ(g.Prefs()->Coins(), 7 + reward);
    EXPECT_EQ(g.Text("Win Screen/Card/Continue/Body/Amount"), std::to_string(reward));
    ASSERT_TRUE(g.TapEndScreenControl());
    EXPECT_EQ(game::UIWinScreen::Instance()->Coins().size(), static_cast<size_t>(reward));
    ASSERT_TRUE(g.RunUntil([&] { return g.State() != UIState::Finish; }, 10));
    EXPECT_EQ(g.Text("HUD/Coins/Count"), std::to_string(7 + reward));
  }
}

// Without a reward nothing flies: the tap takes the win screen straight to its hide and
// the game moves on, the counter as it was.
TEST(EndScreensTest, WithoutARewardTheScreenHidesAtOnce) {
  e2e_testing::GameWorld world;
  auto settings = *world.world.assets->ReadJson("Settings/Game Settings");
  settings["fields"]["_coinsAddByLevel"] = 0;
  world.world.assets->AddSource("Settings/Game Settings", settings);
  world.world.prefs->SetInt("Coins", 9);
  e2e_testing::GameDriver g(world.world, 3);
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  g.PlayToTheEnd();
  ASSERT_TRUE(g.RunUntil([&] { return g.State() == UIState::Finish; }, 5));
  game::UIWinScreen* screen = game::UIWinScreen::Instance();
  ASSERT_TRUE(g.TapEndScreenControl());
  EXPECT_TRUE(screen->Coins().empty());
  g.w.StepSeconds(0.1);
  auto* animator = screen->GetObject().GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->IsInState("Hide")) << "no spawn delay to wait for";
  ASSERT_TRUE(g.RunUntil([&] { return g.State() == UIState::LoadingScreen; }, 1));
  EXPECT_EQ(g.Prefs()->Coins(), 9);
}

// When the game leaves the win screen some other way in the middle of the flight (a test
// control, say), the coins go with it and the next win can be continued again.
TEST(EndScreensTest, AFlightCutShortLeavesTheControlArmed) {
  Game g(3);
  g.Play();
  g.PlayToTheEnd();
  ASSERT_TRUE(g.RunUntil([&] { return g.State() == UIState::Finish; }, 5));
  game::UIWinScreen* screen = game::UIWinScreen::Instance();
  ASSERT_TRUE(g.TapEndScreenControl());
  g.w.StepSeconds(0.5);
  ASSERT_FALSE(screen->Coins().empty());
  engine::Ref<engine::Object> coin = screen->Coins().front().Coin;
  g.UI()->ChangeState(UIState::LoadingScreen);
  g.w.Step();
  EXPECT_FALSE(coin) << "the coins go with the screen";
  EXPECT_FALSE(screen->ButtonClicked());
  g.UI()->ChangeState(UIState::Finish);
  ASSERT_TRUE(g.TapEndScreenControl());
  EXPECT_EQ(screen->Coins().size(),
            static_cast<size_t>(game::SettingsFacade::Instance().GameSettings().CoinsAddByLevel()));
}
