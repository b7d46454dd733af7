#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/MovesTracker.h"
#include "game/presentation/UpgradeScenery.h"
#include "tests/e2e/GameDriver.h"

using e2e_testing::UIState;

namespace {

// The shipped game with its head-up display.
struct Game : e2e_testing::Game {
  using e2e_testing::Game::Game;

  engine::Transform* Part(const std::string& path) {
    engine::Object* canvas = w->Find("Canvas");
    return canvas ? canvas->GetTransform().Find(path) : nullptr;
  }
  std::string Text(const std::string& path) {
    engine::Transform* t = Part(path);
    auto* label = t ? t->GetObject().GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->Text() : "<no label at " + path + ">";
  }
  float Alpha(const std::string& path) {
    engine::Transform* t = Part(path);
    auto* group = t ? t->GetObject().GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->Alpha() : -1;
  }
  // From the main menu into the saved level, its HUD settled.
  void Play() {
    ASSERT_TRUE(ReachState(UIState::Start));
    ASSERT_TRUE(TapControl("OnStartGameClick"));
    ASSERT_TRUE(ReachState(UIState::ActionPhase));
    ASSERT_TRUE(RunUntil([&] { return Level() && Level()->LevelActive(); }));
  }
};

}  // namespace

// Each shipped level shows its own banner and only the counter of its own limit; the main
// menu names the next level and the coins are the saved ones.
TEST(HudTest, EachLevelShowsItsTitleAndOnlyTheCounterItIsLostOn) {
  struct Case {
    int savedLevel;
    const char* level;
    const char* title;
    float movesShown, timeShown;
    const char* count;  // how the counter's text begins
    e2e_testing::ContentPatch patch;
  } cases[] = {
      {3, "Medium", "Level 4", 0, 0, "", {}},
      {3, "Medium", "Level 4", 1, 0, "40", e2e_testing::LimitedByMoves("Medium", 40)},
      {4, "Locked", "Level 5", 0, 1, "00:", e2e_testing::OneCellTimedLocked()},  // 40 s
      {5, "TwoPlatforms", "Bonus Level", 0, 0, "", {}},
      {5, "TwoPlatforms", "Bonus Level", 1, 0, "60",
       e2e_testing::LimitedByMoves("TwoPlatforms", 60, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.level) + (c.patch ? " limited by moves" : ""));
    Game g(c.savedLevel, c.patch);
    g.w.prefs->SetInt("Coins", 130);
    g.w.prefs->SetInt("CompleteLevelsCount", c.savedLevel + 4);
    ASSERT_TRUE(g.ReachState(UIState::Start));
    EXPECT_EQ(g.Text("Level Indicator/Text"), "Level " + std::to_string(c.savedLevel + 5))
        << "completed levels plus one";
    EXPECT_TRUE(g.Active("HUD/Coins"));
    EXPECT_FALSE(g.Active("HUD/Level Title"));
    g.Play();
    EXPECT_EQ(g.LevelName(), c.level);
    EXPECT_FALSE(g.Active("Level Indicator"));
    for (std::string part : {"Level Title", "Coins", "Restart Button", "Moves Counter", "Timer"}) {
      EXPECT_TRUE(g.Active(("HUD/" + part).c_str())) << part;
    }
    EXPECT_EQ(g.Text("HUD/Level Title/Text"), c.title);
    EXPECT_EQ(g.Text("HUD/Coins/Count"), "130");
    EXPECT_EQ(g.Alpha("HUD/Moves Counter/Content"), c.movesShown);
    EXPECT_EQ(g.Alpha("HUD/Timer/Content"), c.timeShown);
    if (c.movesShown + c.timeShown == 0) continue;
    const std::string counter =
        c.movesShown ? "HUD/Moves Counter/Content/Number" : "HUD/Timer/Content/Number";
    EXPECT_EQ(g.Text(counter).rfind(c.count, 0), 0u) << g.Text(counter);
  }
}

TEST(HudTest, TheTutorialIsNamedAndCountsNothing) {
  Game g(0);
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  EXPECT_EQ(g.Text("HUD/Level Title/Text"), "TUTORIAL");
  EXPECT_EQ(g.Alpha("HUD/Moves Counter/Content"), 0);
  EXPECT_EQ(g.Alpha("HUD/Timer/Content"), 0);
  g.w->L10n().SetLanguage("de");
  EXPECT_EQ(g.Text("HUD/Moves Counter/Content/Title"), "Züge") << "labels follow the language";
}

// The restart control rebuilds the same level from its template: a fresh board and the
// whole moves budget again.
TEST(HudTest, RestartRebuildsTheSameLevelWithItsFullBudget) {
  Game g(3, e2e_testing::LimitedByMoves("Medium", 40));
  g.Play();
  engine::Ref<engine::Object> first = &g.Level()->GetObject();
  for (int i = 0; i < 3; ++i) game::MovesTracker::Instance()->EmulateMove();
  g.w.Step();
  ASSERT_EQ(game::MovesTracker::Instance()->MovesLeft(), 37);
  EXPECT_EQ(g.Text("HUD/Moves Counter/Content/Number"), "37");
  ASSERT_TRUE(g.TapControl("RestartLevel"));
  ASSERT_TRUE(g.RunUntil([&] { return !first && g.Level() && g.Level()->LevelActive(); }));
  EXPECT_EQ(g.LevelName(), "Medium");
  EXPECT_EQ(g.Prefs()->LevelIndex(), 3) << "no progress for a restart";
  EXPECT_EQ(game::MovesTracker::Instance()->MovesLeft(), 40);
  EXPECT_EQ(g.Text("HUD/Moves Counter/Content/Number"), "40");
  EXPECT_TRUE(g.ReachState(UIState::ActionPhase));
}

// The win screen keeps the count the level started with (its coins fly in there); once
// the game moves on, the counter shows the saved total with the reward.
TEST(HudTest, AfterAWinTheCoinsCounterShowsTheSavedTotal) {
  Game g(3);
  g.w.prefs->SetInt("Coins", 25);
  g.Play();
  EXPECT_EQ(g.Text("HUD/Coins/Count"), "25");
  g.PlayToTheEnd();
  ASSERT_TRUE(g.ReachState(UIState::Finish));
  const int reward = game::SettingsFacade::Instance().GameSettings().CoinsAddByLevel();
  ASSERT_GT(reward, 0);
  EXPECT_EQ(g.Prefs()->Coins(), 25 + reward);
  EXPECT_TRUE(g.Active("HUD/Coins"));
  EXPECT_EQ(g.Text("HUD/Coins/Count"), "25") << "not refreshed on the win screen";
  ASSERT_TRUE(g.TapEndScreenControl());
  ASSERT_TRUE(g.RunUntil([&] {
    return g.State() == UIState::Start || (g.State() == UIState::ActionPhase && g.Level());
  }));
  EXPECT_EQ(g.Text("HUD/Coins/Count"), std::to_string(25 + reward));
}

// The main menu's upgrade panel buys its next step with saved coins through a real tap;
// the coin counter follows, and coins granted later refresh the panel.
TEST(HudTest, TheUpgradePanelSpendsCoinsOnTheMainMenu) {
  Game g(3);
  const auto panel = g.w.assets->ReadJson("Templates/UI/Upgrade");
  ASSERT_TRUE(panel);
  std::vector<int> prices;
  for (const auto& c : (*panel)["fields"]["root"]["components"]) {
    if (c.value("type", "") == "UIUpgrade")
      prices = c["fields"]["_listPrices"].get<std::vector<int>>();
  }
  ASSERT_GE(prices.size(), 2u);
  const int first = prices[0], second = prices[1];
  const std::string steps = std::to_string(prices.size());
  // Enough for the first step and one coin short of the second after it.
  g.w.prefs->SetInt("Coins", first + second - 1);
  ASSERT_TRUE(g.ReachState(UIState::Start));
  EXPECT_TRUE(g.Active("Upgrade"));
  EXPECT_EQ(g.Text("Upgrade/Step"), "0/" + steps);
  EXPECT_EQ(g.Text("Upgrade/Button/Price"), std::to_string(first));
  ASSERT_TRUE(g.TapControl("Upgrade"));
  EXPECT_EQ(g.Prefs()->Coins(), second - 1);
  EXPECT_EQ(g.Prefs()->UpgradeElement(), 1);
  // The bought step's props grow in beside the road's marker.
  game::UpgradeScenery* scenery = game::UpgradeScenery::Instance();
  ASSERT_TRUE(scenery);
  EXPECT_EQ(scenery->ShownStep(), 1);
  engine::Object& props = scenery->GetObject().GetTransform().GetChild(0)->GetObject();
  g.w.Step();
  EXPECT_LT(props.GetTransform().LocalScale().x, 0.9f) << "growing in";
  g.w.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(props.GetTransform().LocalScale().x, 1);
  EXPECT_EQ(g.Text("Upgrade/Step"), "1/" + steps);
  EXPECT_EQ(g.Text("Upgrade/Button/Price"), std::to_string(second));
  EXPECT_EQ(g.Text("HUD/Coins/Count"), std::to_string(second - 1));
  EXPECT_TRUE(g.Active("Upgrade/Button/Gray")) << "one coin short";
  ASSERT_TRUE(g.TapControl("Upgrade"));
  EXPECT_EQ(g.Prefs()->Coins(), second - 1);
  g.Manager()->AddCurrencyWithUIRefresh(1);
  EXPECT_FALSE(g.Active("Upgrade/Button/Gray")) << "refreshed when coins are granted";
  EXPECT_EQ(g.Text("HUD/Coins/Count"), std::to_string(second));
}

// Coins that match the shown price exactly buy the step: the control takes the tap, the
// coins go to zero and the next step shows (the last one shows the max face).
TEST(HudTest, TheUpgradeIsBoughtWithExactlyItsPrice) {
  for (int step : {0, 4}) {
    SCOPED_TRACE("step " + std::to_string(step));
    Game g(3);
    g.w.prefs->SetInt("UpgradeElement", step);
    ASSERT_TRUE(g.ReachState(UIState::Start));
    ASSERT_TRUE(g.Active("Upgrade/Button/Gray")) << "nothing to pay with yet";
    const int price = std::stoi(g.Text("Upgrade/Button/Price"));
    ASSERT_GT(price, 0);
    g.Manager()->AddCurrencyWithUIRefresh(price);
    EXPECT_FALSE(g.Active("Upgrade/Button/Gray"));
    EXPECT_TRUE(g.Active("Upgrade/Button/Can"));
    ASSERT_TRUE(g.TapControl("Upgrade"));
    EXPECT_EQ(g.Prefs()->Coins(), 0);
    EXPECT_EQ(g.Prefs()->UpgradeElement(), step + 1);
    EXPECT_EQ(g.Text("HUD/Coins/Count"), "0");
    EXPECT_EQ(g.Text("Upgrade/Step"), std::to_string(step + 1) + "/5");
    const bool last = step + 1 == 5;
    EXPECT_EQ(g.Active("Upgrade/Button/Max"), last);
    EXPECT_EQ(g.Active("Upgrade/Button/Gray"), !last) << "the next price is not paid";
  }
}
