#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/ui/TextLabel.h"
#include "game/board/BottlesPlatform.h"
#include "game/board/TrayCell.h"
#include "game/boosters/UIGameBoosters.h"
#include "game/services/BoosterUses.h"
#include "tests/e2e/GameDriver.h"

using e2e_testing::UIState;
using game::BoosterType;

namespace {

// The shipped game in a level, with its booster bar; saved level 3 is "Medium" (a tray of
// five open cells), 4 is "Locked", here on its harsher board (one open cell, two locked:
// e2e_testing::OneCellTimedLocked).
struct Game : e2e_testing::Game {
  explicit Game(int savedLevel, int coins = 0, std::map<BoosterType, int> uses = {})
      : e2e_testing::Game(savedLevel, e2e_testing::OneCellTimedLocked()) {
    w.prefs->SetInt("Coins", coins);
    for (auto [type, n] : uses) {
      w.prefs->SetInt("Booster" + std::to_string(static_cast<int>(type)) + "Uses", n);
    }
  }

  game::UIGameBoosters& Bar() { return *game::UIGameBoosters::Instance(); }
  game::UIBoosterButton& Button(BoosterType type) { return Bar().ButtonForType(type); }
  int Uses(BoosterType type) { return game::BoosterUses::Get(*Prefs(), type); }
  game::BaseTray& Tray() { return *Level()->BaseTray(); }
  game::TapesLine& Line() { return *Level()->TapesLine(); }
  const game::ColorData* HeadColor() { return Line().PreviewTape()->ColorData(); }

  // From the main menu into the saved level, the bar settled and the board wired.
  void Play() {
    ASSERT_TRUE(ReachState(UIState::Start));
    ASSERT_TRUE(TapControl("OnStartGameClick"));
    ASSERT_TRUE(ReachState(UIState::ActionPhase));
    ASSERT_TRUE(RunUntil([&] { return Level() && Level()->LevelActive(); }));
    ASSERT_TRUE(game::UIGameBoosters::Instance());
    Bar().BoosterUsedEvent.Subscribe([this] { ++used; });
    Bar().BoosterSelectedEvent.Subscribe([this] { ++selected; });
  }
  std::string Text(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    auto* label = t ? t->GetObject().GetComponent<engine::TextLabel>() : nullptr;
    return label && t->GetObject().ActiveInHierarchy() ? label->Text() : "<hidden>";
  }
  std::string Shown(BoosterType type, const char* path) {
    return Text(Button(type).GetTransform(), path);
  }
  // A tap on the ground beside the board, where the bare playing area lies.
  bool TapPlayingArea() { return w.TapWorldPoint({-2.6f, 0, 1.0f}); }
  bool TapCell(int i) {
    return w.TapWorldPoint(Tray().TrayCells()[i]->GetTransform().Position() +
                           glm::vec3(0, 0.1f, 0));
  }

  int used = 0, selected = 0;
};

}  // namespace

// A use is paid from the saved uses while there are any, else from the coins; a booster
// that cannot be paid for takes no tap, bounces its price and charges nothing, and turns
// usable as soon as the coins allow.
TEST(BoostersTest, PaymentComesFromSavedUsesFirstThenCoins) {
  struct Case {
    const char* name;
    int uses, coins;
    bool usable;
    int usesAfter, coinsAfter;
    const char* usesShown;  // the badge before the tap, or "<hidden>" when the price shows
    const char* priceShown;
  };
  const int price = e2e_testing::ShippedBoosterPrice(BoosterType::Booster_1);
  ASSERT_GT(price, 1);
  const std::string shown = std::to_string(price);
  const Case cases[] = {
      {"uses left", 2, 5 * price, true, 1, 5 * price, "2", "<hidden>"},
      {"coins enough", 0, 5 * price, true, 0, 4 * price, "<hidden>", shown.c_str()},
      {"price exactly the coins", 0, price, true, 0, 0, "<hidden>", shown.c_str()},
      {"one coin short", 0, price - 1, false, 0, price - 1, "<hidden>", shown.c_str()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Game g(3, c.coins, {{BoosterType::Booster_1, c.uses}});
    g.Play();
    ASSERT_EQ(g.Bar().DataForType(BoosterType::Booster_1).PurchasePrice(), price);
    EXPECT_EQ(g.Shown(BoosterType::Booster_1, "Face/Uses"), c.usesShown);
    EXPECT_EQ(g.Shown(BoosterType::Booster_1, "Face/Price"), c.priceShown);
    EXPECT_EQ(g.Button(BoosterType::Booster_1).Usable(), c.usable);
    ASSERT_TRUE(g.TapControl("SelectBooster1"));
    g.w.StepSeconds(0.1);
    EXPECT_EQ(g.Uses(BoosterType::Booster_1), c.usesAfter);
    EXPECT_EQ(g.Prefs()->Coins(), c.coinsAfter);
    EXPECT_EQ(g.Text(g.w->Find("Canvas")->GetTransform(), "HUD/Coins/Count"),
              std::to_string(c.coinsAfter));
    EXPECT_EQ(g.used, c.usable ? 1 : 0);
    EXPECT_EQ(g.selected, c.usable ? 1 : 0);
    EXPECT_EQ(g.Bar().SelectedBooster, BoosterType::None) << "fired at once, or never picked";
    if (!c.usable) {
      const auto* label = g.Button(BoosterType::Booster_1).GetTransform().Find("Face/Price");
      const auto* text = label->GetObject().GetComponent<engine::TextLabel>();
      EXPECT_GT(text->GetColor().g, 0) << "the price flashes towards red while it bounces";
      EXPECT_LT(text->GetColor().g, 0.95f);
      // Coins from outside the level refresh the counter, which refreshes the bar.
      g.Manager()->AddCurrencyWithUIRefresh(1);
      EXPECT_TRUE(g.Button(BoosterType::Booster_1).Usable());
      ASSERT_TRUE(g.TapControl("SelectBooster1"));
      EXPECT_EQ(g.Prefs()->Coins(), 0) << "the price for the use";
      EXPECT_EQ(g.used, 1);
    }
  }
}

// The magnet brings a bottle of the head tape's colour into the first free cell for one
// use; with the tray full it is locked.
TEST(BoostersTest, TheMagnetPullsABottleOfTheNeededColourIntoTheFreeCell) {
  Game g(4, 0, {{BoosterType::Booster_1, 2}});
  g.Play();
  ASSERT_EQ(g.LevelName(), "Locked");
  // This tray has one open cell; the magnet fills it.
  game::TrayCell* cell = g.Tray().GetCellToPreoccupy();
  ASSERT_TRUE(cell);
  const game::ColorData* needed = g.HeadColor();
  ASSERT_TRUE(g.TapControl("SelectBooster1"));
  EXPECT_EQ(g.used, 1);
  EXPECT_EQ(g.Uses(BoosterType::Booster_1), 1);
  // Occupied once the bottle has landed.
  ASSERT_TRUE(g.RunUntil([&] { return !g.Tray().HasCellsToOccupy(); }, 5));
  ASSERT_TRUE(cell->Occupant());
  EXPECT_EQ(cell->Occupant()->ColorData(), needed) << needed->Name();
  EXPECT_EQ(g.Tray().GetCellToPreoccupy(), nullptr);
  EXPECT_FALSE(g.Button(BoosterType::Booster_1).Usable()) << "a full tray locks the magnet";
  const int usesBefore = g.Uses(BoosterType::Booster_1);
  ASSERT_TRUE(g.TapControl("SelectBooster1"));
  EXPECT_EQ(g.Uses(BoosterType::Booster_1), usesBefore) << "a locked magnet takes no tap";
}

// The reorder brings the tapes the bottle in the tray wants to the head of the line for
// one use; pressed again while the tapes still jump, it costs nothing.
TEST(BoostersTest, TheReorderPutsTheColourWaitingInTheTrayFirst) {
  Game g(4, 0, {{BoosterType::Booster_2, 2}});
  g.Play();
  ASSERT_EQ(g.LevelName(), "Locked");
  // Send a free bottle whose colour is not the head's into the one open cell.
  const game::ColorData* head = g.HeadColor();
  game::Bottle* other = nullptr;
  for (auto& b : g.Line().BottlesPlatforms()[0]->ActiveBottles()) {
    if (b && b->ColorData() != head) other = b.Get();
  }
  ASSERT_TRUE(other) << "the level has a free bottle of another colour";
  const game::ColorData* wanted = other->ColorData();
  ASSERT_TRUE(g.w.TapWorldPoint(other->GetTransform().Position() + glm::vec3(0, 0.6f, 0)));
  game::TrayCell* cell = g.Tray().TrayCells()[0].Get();
  ASSERT_TRUE(g.RunUntil([&] { return !g.Tray().HasCellsToOccupy(); }, 5));
  ASSERT_EQ(cell->Occupant(), other);
  std::map<const game::ColorData*, int> before;
  for (auto& t : g.Line().Queue()) ++before[t->ColorData()];

  ASSERT_TRUE(g.TapControl("SelectBooster2"));
  EXPECT_EQ(g.used, 1);
  EXPECT_EQ(g.Uses(BoosterType::Booster_2), 1);
  ASSERT_GE(g.Line().Queue().size(), static_cast<size_t>(other->LeftCapacity()));
  for (int i = 0; i < other->LeftCapacity(); ++i) {
    EXPECT_EQ(g.Line().Queue()[i]->ColorData(), wanted) << "tape " << i;
  }
  std::map<const game::ColorData*, int> after;
  for (auto& t : g.Line().Queue()) ++after[t->ColorData()];
  EXPECT_EQ(after, before) << "the same tapes, in another order";

  // A second press while the tapes still jump moves nothing and costs nothing.
  ASSERT_TRUE(g.TapControl("SelectBooster2"));
  EXPECT_EQ(g.used, 1);
  EXPECT_EQ(g.Uses(BoosterType::Booster_2), 1);
}

// Without a bottle of the head tape's colour left on the board, the magnet does nothing,
// says so in the player's language, and the use is free.
TEST(BoostersTest, TheMagnetWithNoBottleOfTheNeededColourSaysSoAndChargesNothing) {
  const struct {
    const char* language;
    const char* notice;
  } cases[] = {{"en", "Nothing to bring"}, {"de", "Nichts zu holen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Game g(3, 500, {{BoosterType::Booster_1, 0}});
    g.Play();
    g.w->L10n().SetLanguage(c.language);
    const game::ColorData* needed = g.HeadColor();
    for (auto& platform : g.Line().BottlesPlatforms()) {
      for (auto& b : platform->LeftBottles()) {
        if (b && b->ColorData() == needed) g.w->Destroy(&b->GetObject());
      }
    }
    g.w.Step();
    ASSERT_TRUE(g.TapControl("SelectBooster1"));
    g.w.StepSeconds(0.5);
    EXPECT_TRUE(g.Bar().Alert()->IsShown());
    EXPECT_EQ(g.Bar().Alert()->Text(), c.notice);
    EXPECT_EQ(g.Prefs()->Coins(), 500);
    EXPECT_EQ(g.used, 0);
    EXPECT_EQ(g.selected, 1);
    EXPECT_EQ(g.Bar().SelectedBooster, BoosterType::None);
    EXPECT_EQ(g.Tray().BottlesOnTray().size(), 0u);
  }
}

// The extra cell waits for a tap on a locked cell: the bare playing area only tells the
// player so. Each use opens the next locked cell, and the button goes once the tray has
// none left; a tray without locked cells never shows it.
TEST(BoostersTest, TheExtraCellOpensLockedCellsAndGoesWhenNoneIsLeft) {
  {
    Game g(3);
    g.Play();
    EXPECT_FALSE(g.Button(BoosterType::Booster_3).GetObject().ActiveSelf())
        << "Medium's tray has no locked cell";
  }
  const int price = e2e_testing::ShippedBoosterPrice(BoosterType::Booster_3);
  Game g(4, price, {{BoosterType::Booster_3, 1}});
  g.Play();
  ASSERT_EQ(g.Tray().LockedCellsAmount(), 2);
  EXPECT_TRUE(g.Button(BoosterType::Booster_3).GetObject().ActiveSelf());
  int unlockedAtUse = -1;
  g.Bar().BoosterUsedEvent.Subscribe([&] { unlockedAtUse = g.Tray().UnlockedCellsAmount(); });

  ASSERT_TRUE(g.TapControl("SelectBooster3"));
  EXPECT_EQ(g.Bar().SelectedBooster, BoosterType::Booster_3) << "waits for a target";
  EXPECT_TRUE(g.Bar().HintVisible());
  EXPECT_EQ(g.used, 0);

  game::NonPlayableObjectAlert& alert = *g.Bar().Alert();
  ASSERT_TRUE(g.TapPlayingArea());
  EXPECT_TRUE(alert.IsShown());
  EXPECT_EQ(alert.Text(), "Tap a locked cell");
  EXPECT_EQ(g.Bar().SelectedBooster, BoosterType::Booster_3);
  EXPECT_EQ(g.Uses(BoosterType::Booster_3), 1);
  // A second miss within the alert's life changes nothing of its timing: it still goes
  // when the first one's time is up.
  g.w.StepSeconds(1.0);
  ASSERT_TRUE(g.TapPlayingArea());
  g.w.StepSeconds(0.75);
  EXPECT_FALSE(alert.IsShown());

  ASSERT_TRUE(g.TapCell(1));
  EXPECT_EQ(g.used, 1);
  EXPECT_EQ(unlockedAtUse, 1) << "the use is announced before the cell opens";
  EXPECT_EQ(g.Tray().UnlockedCellsAmount(), 2);
  EXPECT_FALSE(g.Tray().TrayCells()[1]->Locked());
  EXPECT_EQ(g.Uses(BoosterType::Booster_3), 0);
  EXPECT_EQ(g.Prefs()->Coins(), price);
  EXPECT_EQ(g.Bar().SelectedBooster, BoosterType::None);
  EXPECT_FALSE(g.Bar().HintVisible());
  EXPECT_TRUE(g.Button(BoosterType::Booster_3).GetObject().ActiveSelf());
  EXPECT_EQ(g.Shown(BoosterType::Booster_3, "Face/Price"), std::to_string(price));

  // The second, paid with coins, opens the last locked cell (the tap picks no cell: the
  // first locked one opens).
  g.w.StepSeconds(0.3);
  ASSERT_TRUE(g.TapControl("SelectBooster3"));
  ASSERT_TRUE(g.TapCell(2));
  EXPECT_EQ(g.used, 2);
  EXPECT_EQ(g.Tray().LockedCellsAmount(), 0);
  EXPECT_EQ(g.Prefs()->Coins(), 0);
  EXPECT_FALSE(g.Button(BoosterType::Booster_3).GetObject().ActiveSelf());
}

// A tap that hits no collider drops the booster that waits for a target, for free.
TEST(BoostersTest, ATapOnNothingDropsTheWaitingBooster) {
  Game g(4, 0, {{BoosterType::Booster_3, 1}});
  g.Play();
  ASSERT_TRUE(g.TapControl("SelectBooster3"));
  ASSERT_EQ(g.Bar().SelectedBooster, BoosterType::Booster_3);
  // The sky above the board: no collider at all.
  g.w.Tap({270, 900});
  EXPECT_EQ(g.Bar().SelectedBooster, BoosterType::None);
  EXPECT_FALSE(g.Bar().HintVisible());
  EXPECT_EQ(g.Uses(BoosterType::Booster_3), 1);
  EXPECT_EQ(g.used, 0);
}

// While the hammer is out the bar takes no press; once the swing is over it does again.
// The hit frame plays the hit once: one impact felt, its effect under the level.
TEST(BoostersTest, TheBarIsUnpressableWhileTheHammerIsOut) {
  Game g(4, 0, {{BoosterType::Booster_1, 3}});
  g.Play();
  game::BoosterHammer& hammer = *g.Bar().Hammer();
  const glm::vec3 rest = hammer.GetTransform().Position();
  int hits = 0;
  hammer.GetObject()
      .GetComponentInChildren<game::BoosterHammerAnimationEventCaptor>()
      ->OnHammerHitCompleteEvent.Subscribe([&] { ++hits; });
  auto backend = std::make_unique<engine::RecordingHaptics>();
  const engine::RecordingHaptics* motor = backend.get();
  g.w->System<engine::HapticsSystem>().SetBackend(std::move(backend));
  const glm::vec3 target = g.Tray().TrayCells()[1]->GetTransform().Position();
  g.Bar().MoveHammerAndDoDamage(target);
  ASSERT_GT(hammer.HitDuration(), 0.5f);

  g.w.StepSeconds(0.3);
  ASSERT_TRUE(g.TapControl("SelectBooster1"));
  EXPECT_EQ(g.selected, 0) << "flying out";
  ASSERT_TRUE(g.RunUntil([&] { return hits == 1; }, 3));
  EXPECT_LT(glm::distance(hammer.GetTransform().Position(), target), 1e-3f);
  EXPECT_TRUE(g.Level()->GetTransform().Find("Hammer Hit")) << "the hit effect goes with the level";
  // The hit and the bar's own callback both ask for the impact in one frame; the minimum
  // interval between impulses lets one through.
  EXPECT_EQ(std::count(motor->Played().begin(), motor->Played().end(),
                       std::optional(engine::HapticTypes::MediumImpact)),
            1);
  ASSERT_TRUE(g.TapControl("SelectBooster1"));
  EXPECT_EQ(g.selected, 0) << "swinging";

  ASSERT_TRUE(g.RunUntil([&] { return g.Bar().BarGroup()->BlocksRaycasts(); }, 3));
  ASSERT_TRUE(g.TapControl("SelectBooster1"));
  EXPECT_EQ(g.selected, 1);
  EXPECT_EQ(g.used, 1);
  ASSERT_TRUE(
      g.RunUntil([&] { return glm::distance(hammer.GetTransform().Position(), rest) < 1e-3f; }, 3));
  EXPECT_EQ(hits, 1);
}

// The bar stays away in the tutorial; from the second level its buttons open by level,
// each locked one naming the level it opens at.
TEST(BoostersTest, ButtonsOpenByLevel) {
  {
    Game g(0);
    ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
    EXPECT_FALSE(g.Active("Booster Bar/Bar"));
  }
  struct Case {
    int savedLevel;
    bool locked2, locked3;
  } cases[] = {{3, true, true}, {4, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.savedLevel);
    Game g(c.savedLevel);
    g.Play();
    EXPECT_TRUE(g.Active("Booster Bar/Bar"));
    EXPECT_FALSE(g.Button(BoosterType::Booster_1).Locked());
    EXPECT_EQ(g.Button(BoosterType::Booster_2).Locked(), c.locked2);
    EXPECT_EQ(g.Button(BoosterType::Booster_3).Locked(), c.locked3);
    if (c.locked2) {
      EXPECT_EQ(g.Shown(BoosterType::Booster_2, "Lock/Level"), "Level 5");
      // A locked button takes the press on its lock face and selects nothing.
      ASSERT_TRUE(g.TapControl("SelectBooster2"));
      EXPECT_EQ(g.selected, 0);
      // A lesson may open it anyway and grant a use.
      g.Bar().UnlockButton(BoosterType::Booster_2);
      g.Bar().GrantUses(BoosterType::Booster_2, 1);
      EXPECT_FALSE(g.Button(BoosterType::Booster_2).Locked());
      EXPECT_EQ(g.Shown(BoosterType::Booster_2, "Face/Uses"),
                std::to_string(g.Uses(BoosterType::Booster_2)));
    }
    // The cheat panel's grant: one more saved use and the button's bounce; the badge
    // shows it at its next refresh.
    const int before = g.Uses(BoosterType::Booster_1);
    g.Bar().AddBooster(BoosterType::Booster_1);
    EXPECT_EQ(g.Uses(BoosterType::Booster_1), before + 1);
    EXPECT_TRUE(g.Button(BoosterType::Booster_1).GetComponent<engine::ClipPlayer>()->IsPlaying());
    g.Bar().UpdateBoostersAmounts();
    EXPECT_EQ(g.Shown(BoosterType::Booster_1, "Face/Uses"), std::to_string(before + 1));
  }
}

// The level's clock holds while a booster's hint covers the board and runs again once it
// closes; once the level is lost on time no booster can be picked, and the retried level
// starts with none.
TEST(BoostersTest, TheClockHoldsUnderTheHintAndNothingIsPickedAfterTheLevelIsLost) {
  Game g(4, 0, {{BoosterType::Booster_1, 2}, {BoosterType::Booster_3, 1}});
  g.Play();
  ASSERT_EQ(g.Level()->LoseCondition(), game::LoseCondition::Time);
  const game::GameTimer& clock = *game::GameTimer::Instance();
  ASSERT_TRUE(g.TapControl("SelectBooster3"));
  ASSERT_TRUE(g.Bar().HintVisible());
  const engine::CanvasGroup* popup =
      g.Bar().Popup()->GetObject().GetComponent<engine::CanvasGroup>();
  g.w.StepSeconds(0.3);
  EXPECT_EQ(popup->Alpha(), 1);
  const float held = clock.SecondsLeft();
  g.w.StepSeconds(3);
  EXPECT_EQ(clock.SecondsLeft(), held) << "the clock waits while the hint is open";
  g.w.Tap({270, 900});  // the sky: the hammer is dropped and the hint closes
  ASSERT_FALSE(g.Bar().HintVisible());
  g.w.StepSeconds(1);
  EXPECT_NEAR(clock.SecondsLeft(), held - 1, 0.05f) << "and runs again after";
  ASSERT_TRUE(g.RunUntil([&] { return g.Level()->Complete(); }, 130));
  EXPECT_LE(clock.SecondsLeft(), 0) << "lost on time";
  g.w.StepSeconds(0.3);
  EXPECT_EQ(popup->Alpha(), 0);
  ASSERT_TRUE(g.Active("Booster Bar/Bar"));
  ASSERT_TRUE(g.TapControl("SelectBooster1"));
  EXPECT_EQ(g.selected, 1) << "only the hammer, before the loss";
  EXPECT_EQ(g.Uses(BoosterType::Booster_1), 2);

  // The retried level (lost on time, it restarts by itself) starts with nothing selected.
  ASSERT_TRUE(g.ReachState(UIState::Lose));
  engine::Ref<game::Level> lost = g.Level();
  ASSERT_TRUE(g.RunUntil([&] { return !lost && g.Level() && g.Level()->LevelActive(); }));
  EXPECT_EQ(g.Bar().SelectedBooster, BoosterType::None);
  ASSERT_TRUE(g.TapCell(1));
  EXPECT_EQ(g.Tray().LockedCellsAmount(), 2) << "a tap on a locked cell fires nothing";
  EXPECT_EQ(g.Uses(BoosterType::Booster_3), 1);
}

// The open hint follows a change of language.
TEST(BoostersTest, TheOpenHintIsTranslatedAgainWhenTheLanguageChanges) {
  Game g(4, 0, {{BoosterType::Booster_3, 1}});
  g.Play();
  ASSERT_TRUE(g.TapControl("SelectBooster3"));
  engine::Transform& popup = g.Bar().Popup()->GetTransform();
  EXPECT_EQ(g.Text(popup, "Hint"), "Tap a locked cell to break it open");
  g.w->L10n().SetLanguage("de");
  EXPECT_EQ(g.Text(popup, "Hint"), "Tippe auf ein gesperrtes Feld, um es aufzubrechen");
  EXPECT_EQ(g.Text(popup, "Title"), "Hammer");
}

// A level won while a booster waits for its target takes the hint away with the bar.
TEST(BoostersTest, TheHintGoesWithTheBarWhenTheLevelIsWon) {
  Game g(4, 0, {{BoosterType::Booster_3, 1}});
  g.Play();
  ASSERT_TRUE(g.TapControl("SelectBooster3"));
  const engine::CanvasGroup* popup =
      g.Bar().Popup()->GetObject().GetComponent<engine::CanvasGroup>();
  g.w.StepSeconds(0.3);
  ASSERT_EQ(popup->Alpha(), 1);
  g.Manager()->FinishLevel(true, false);
  ASSERT_TRUE(g.ReachState(UIState::Finish));
  EXPECT_FALSE(g.Active("Booster Bar/Bar"));
  EXPECT_EQ(popup->Alpha(), 0);
  EXPECT_FALSE(popup->BlocksRaycasts());
  EXPECT_TRUE(g.Active("Win Screen"));
  EXPECT_TRUE(g.Active("HUD/Coins")) << "the panels the hint put aside come back by state";
}

// With no saved use left, coins that match the reorder's price exactly pay for it: the
// press takes them all and the tapes the tray bottle wants come first.
TEST(BoostersTest, TheReorderIsPaidWithExactlyItsPriceInCoins) {
  Game g(4, 0, {{BoosterType::Booster_2, 0}});
  g.Play();
  const int price = g.Bar().DataForType(BoosterType::Booster_2).PurchasePrice();
  ASSERT_GT(price, 0);
  g.Manager()->AddCurrencyWithUIRefresh(price);
  ASSERT_EQ(g.Uses(BoosterType::Booster_2), 0);
  EXPECT_EQ(g.Shown(BoosterType::Booster_2, "Face/Price"), std::to_string(price));
  ASSERT_NO_FATAL_FAILURE(g.SendAMismatchToTheTray());
  ASSERT_TRUE(g.RunUntil([&] { return !g.Tray().HasCellsToOccupy(); }, 5));
  game::Bottle* waiting = g.Tray().TrayCells()[0]->Occupant();
  ASSERT_TRUE(waiting);
  ASSERT_NE(g.HeadColor(), waiting->ColorData());
  EXPECT_TRUE(g.Button(BoosterType::Booster_2).Usable());

  ASSERT_TRUE(g.TapControl("SelectBooster2"));
  EXPECT_EQ(g.used, 1);
  EXPECT_EQ(g.Prefs()->Coins(), 0);
  EXPECT_EQ(g.Uses(BoosterType::Booster_2), 0);
  EXPECT_EQ(g.Text(g.w->Find("Canvas")->GetTransform(), "HUD/Coins/Count"), "0");
  EXPECT_EQ(g.HeadColor(), waiting->ColorData()) << "the waiting bottle's tapes lead";
  EXPECT_FALSE(g.Button(BoosterType::Booster_2).Usable()) << "no coins for a second one";
}

// A booster a lesson opens in a tutorial-type level fires once for its press: the hint
// closes, the HUD comes back and the bottle taps after it are the player's, spending no
// further use.
TEST(BoostersTest, InATutorialLevelAPressFiresOnceAndTheBoardGetsItsTapsBack) {
  Game g(1, 0, {{BoosterType::Booster_2, 2}});
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  ASSERT_EQ(g.Level()->LevelType(), game::LevelType::Tutorial);
  g.w.StepSeconds(0.5);
  g.Bar().BoosterUsedEvent.Subscribe([&] { ++g.used; });
  g.Bar().UnlockButton(BoosterType::Booster_2);
  EXPECT_EQ(g.Shown(BoosterType::Booster_2, "Face/Uses"), "2");
  // A bottle that the head tape does not fit waits in the tray, so the reorder has work.
  ASSERT_NO_FATAL_FAILURE(g.SendAMismatchToTheTray());
  ASSERT_TRUE(g.RunUntil([&] { return g.Tray().BottlesOnTray().size() == 1; }, 5));

  ASSERT_TRUE(g.TapControl("SelectBooster2"));
  EXPECT_EQ(g.used, 1);
  EXPECT_EQ(g.Uses(BoosterType::Booster_2), 1);
  EXPECT_EQ(g.Bar().SelectedBooster, BoosterType::None);
  g.w.StepSeconds(0.5);
  EXPECT_FALSE(g.Bar().HintVisible());
  EXPECT_TRUE(g.Active("HUD/Coins"));
  EXPECT_EQ(g.Shown(BoosterType::Booster_2, "Face/Uses"), "1");

  g.PlayToTheEnd();
  EXPECT_TRUE(g.Level()->CompleteWithVictory());
  EXPECT_EQ(g.used, 1) << "the taps that finished the level fired nothing";
  EXPECT_EQ(g.Uses(BoosterType::Booster_2), 1);
}

// Coins that go while the hammer waits for its target leave nothing to pay with: the tap
// on a locked cell then opens nothing and takes no use, and the hammer lets go.
TEST(BoostersTest, AWaitingBoosterThatCanNoLongerBePaidForFiresNothing) {
  const int price = e2e_testing::ShippedBoosterPrice(BoosterType::Booster_3);
  ASSERT_GT(price, 1);
  Game g(4, price, {{BoosterType::Booster_3, 0}});
  g.Play();
  ASSERT_EQ(g.Bar().DataForType(BoosterType::Booster_3).PurchasePrice(), price);
  ASSERT_TRUE(g.TapControl("SelectBooster3"));
  ASSERT_EQ(g.Bar().SelectedBooster, BoosterType::Booster_3);
  ASSERT_TRUE(g.Prefs()->TrySpendCoins(price / 2));
  ASSERT_TRUE(g.TapCell(1));
  EXPECT_EQ(g.Tray().LockedCellsAmount(), 2) << "no cell opened for free";
  EXPECT_EQ(g.Uses(BoosterType::Booster_3), 0);
  EXPECT_EQ(g.Prefs()->Coins(), price - price / 2);
  EXPECT_EQ(g.used, 0);
  EXPECT_EQ(g.Bar().SelectedBooster, BoosterType::None);
}
