/*
 * Drives the debug panel end to end through `CheatGame`: each test starts a game from a saved
 * level, waits for the start screen, opens the window and presses controls by their visible text
 * or path. Effects are then read from the game itself, such as the saved preferences, the level
 * timer or the running level, and not only from the panel. Results that take frames to appear are
 * awaited with `RunUntil`, while immediate ones are checked right after the press.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/boosters/UIGameBoosters.h"
#include "game/debug/CheatHandCursor.h"
#include "game/debug/CheatHandCursorV2.h"
#include "game/debug/EzCheats.h"
#include "game/debug/EzCheatsWindow.h"
#include "game/flow/GameTimer.h"
#include "game/services/MusicPlayer.h"
#include "game/services/PlayerPrefsManager.h"
#include "tests/e2e/CheatGame.h"

using e2e_testing::CheatGame;
using e2e_testing::UIState;

// Players never meet the panel: without the switch neither the key nor the corner opens
// it, and the road's testing keys do nothing. With it, F1 opens and closes it, the corner
// press opens it, every opening shows the General tab again, and U moves the saved level on.
TEST(CheatPanelTest, OpensOnlyWhenAllowedAndShowsItsTabOnEveryOpening) {
  {
    // The block ends this game, and with it the destructor's reset of the static switch, before
    // the second game turns the switch on.
    CheatGame g(3, false);
    ASSERT_TRUE(g.ReachState(UIState::Start));
    EXPECT_FALSE(g.Shows("Open Button"));
    g.PressKey(engine::Key::F1);
    g.PressKey(engine::Key::BackQuote);
    EXPECT_FALSE(g.Cheats().IsOpen());
    EXPECT_FALSE(g.Shows("Window"));
    g.PressKey(engine::Key::U);
    g.PressKey(engine::Key::R);
    // Still the 3 it was built with, so neither U nor R moved the saved level; in the allowed game
    // below, the same U gives 4.
    EXPECT_EQ(game::PlayerPrefsManager::Instance()->LevelIndex(), 3);
  }
  CheatGame g(3);
  ASSERT_TRUE(g.ReachState(UIState::Start));
  g.PressKey(engine::Key::U);
  EXPECT_EQ(game::PlayerPrefsManager::Instance()->LevelIndex(), 4);
  EXPECT_FALSE(g.Shows("Window")) << "the panel starts closed";
  int shown = 0;
  // Subscribed before the first opening, so the count is 1 after F1 and 2 after the corner press,
  // although the tab itself never changed.
  g.Cheats().Tab("General")->Shown.Subscribe([&] { ++shown; });
  g.Open();
  EXPECT_TRUE(g.Shows("Window"));
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(g.Shows("Window/Frame/Tab Selector")) << "one tab: no row of tab buttons";
  ASSERT_TRUE(g.Press("Close"));
  EXPECT_FALSE(g.Shows("Window"));
  // `PressOnScreen` refuses an inactive object, so this also proves that the corner button is
  // active once the panel is allowed.
  ASSERT_TRUE(g.PressOnScreen("Open Button"));
  EXPECT_TRUE(g.Shows("Window"));
  EXPECT_EQ(shown, 2);
  g.PressKey(engine::Key::BackQuote);
  EXPECT_FALSE(g.Cheats().IsOpen());
}

// A second tab brings the row of tab buttons, starts hidden with its button in the
// inactive colour, and its button switches to it; unknown names and repeated names fail.
TEST(CheatPanelTest, TabsSwitchByTheirButtonsAndRefuseUnknownNames) {
  CheatGame g(3);
  ASSERT_TRUE(g.ReachState(UIState::Start));
  game::EzCheatsTab* extra = nullptr;
  int buttonsPressed = 0;
  std::string typed;
  // Starts at a value the test never sets on the slider, so finding -1 later proves the callback
  // has not run.
  float slid = -1;
  engine::InputField* field = nullptr;
  g.Cheats()
      .AddTab(extra, "Extra")
      .Button("Extra button", [&] { ++buttonsPressed; })
      .InputField(field, "abc", [&](const std::string& text) { typed = text; })
      .Slider(0.25f, [&](float v) { slid = v; });
  ASSERT_TRUE(extra);
  ASSERT_TRUE(field);
  EXPECT_EQ(field->Text(), "abc");
  // The window has not been opened yet, so the search passes true to reach inactive objects as
  // well.
  auto* slider = extra->GetObject().GetComponentInChildren<engine::Slider>(true);
  ASSERT_TRUE(slider);
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  EXPECT_EQ(slid, -1) << "built values call nobody";
  // Unlike the values given at build time, changes made through the setters must reach the
  // callbacks.
  field->SetText("xyz");
  slider->SetValue(0.75f);
  EXPECT_EQ(typed, "xyz");
  EXPECT_FLOAT_EQ(slid, 0.75f);
  EXPECT_THROW(g.Cheats().AddTab(extra, "Extra"), std::invalid_argument);
  g.Open();
  EXPECT_TRUE(g.Shows("Window/Frame/Tab Selector"));
  EXPECT_FALSE(extra->GetObject().ActiveInHierarchy());
  EXPECT_TRUE(g.Cheats().Tab("General")->GetObject().ActiveInHierarchy());
  EXPECT_FALSE(g.Cheats().TabButton("Extra")->ShowsActive());
  EXPECT_TRUE(g.Cheats().TabButton("General")->ShowsActive());

  // Labels are compared whole, so "Extra" finds the tab's button and not the page's "Extra
  // button".
  ASSERT_TRUE(g.Press("Extra"));
  EXPECT_EQ(g.Cheats().ActiveTab(), "Extra");
  EXPECT_TRUE(extra->GetObject().ActiveInHierarchy());
  EXPECT_FALSE(g.Cheats().Tab("General")->GetObject().ActiveInHierarchy());
  EXPECT_TRUE(g.Cheats().TabButton("Extra")->ShowsActive());
  // The page was hidden until the switch; a frame passes before its button's corners are used to
  // aim the tap.
  g.w.Step();
  ASSERT_TRUE(g.Press("Extra button"));
  EXPECT_EQ(buttonsPressed, 1);
  EXPECT_TRUE(g.Shows("Window/Frame/Static")) << "the static page stays with any tab";

  // Caught by hand instead of with EXPECT_THROW because the message is checked as well as the
  // type.
  try {
    g.Cheats().SwitchToTab("Nope");
    ADD_FAILURE() << "no throw";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "No tab named Nope");
  }
  EXPECT_EQ(g.Cheats().ActiveTab(), "Extra") << "the visible tab stays";
}

// Each General-tab control does what it says, pressed where it is drawn.
TEST(CheatPanelTest, GeneralTabControlsChangeWhatTheySay) {
  CheatGame g(3);
  ASSERT_TRUE(g.ReachState(UIState::Start));
  auto recording = std::make_unique<engine::RecordingHaptics>();
  // The raw pointer is taken before the move empties `recording`. The haptics system owns the
  // backend from then on, so the pointer is good only while that backend stays installed.
  engine::RecordingHaptics* haptics = recording.get();
  g.w->System<engine::HapticsSystem>().SetBackend(std::move(recording));
  g.Open();

  // Coins, floored at zero.
  ASSERT_TRUE(g.Press("+250$"));
  EXPECT_EQ(g.Prefs()->Coins(), 250);
  // Three presses take 300 from 250, which would be -50 without the floor.
  ASSERT_TRUE(g.Press("-100$"));
  ASSERT_TRUE(g.Press("-100$"));
  ASSERT_TRUE(g.Press("-100$"));
  EXPECT_EQ(g.Prefs()->Coins(), 0);
  ASSERT_TRUE(g.Press("+1000$"));
  // Exactly 1000 shows that no debt was kept below the floor; a hidden -50 would leave 950 here.
  EXPECT_EQ(g.Prefs()->Coins(), 1000);

  // Booster uses, one kind at a time.
  const int b1 = g.Prefs()->Booster1Uses(), b2 = g.Prefs()->Booster2Uses();
  ASSERT_TRUE(g.Press("B2 + 1"));
  EXPECT_EQ(g.Prefs()->Booster2Uses(), b2 + 1);
  EXPECT_EQ(g.Prefs()->Booster1Uses(), b1);
  EXPECT_TRUE(game::UIGameBoosters::Instance()
                  ->ButtonForType(game::BoosterType::Booster_2)
                  .GetComponent<engine::ClipPlayer>()
                  ->IsPlaying())
      << "through the booster bar, with the button's bounce";

  // Switches that flip a setting or a tool.
  EXPECT_TRUE(g.IsOn("Switch Level Transition"));
  ASSERT_TRUE(g.Press("Switch Level Transition"));
  EXPECT_FALSE(g.Switches().SmoothLevelTransition());
  // The second press restores the setting, so the level launched later in this test runs with the
  // transition it began with.
  ASSERT_TRUE(g.Press("Switch Level Transition"));
  EXPECT_TRUE(g.Switches().SmoothLevelTransition());
  auto* hand = g.Panel().GetComponentInChildren<game::CheatHandCursor>(true);
  auto* hand2 = g.Panel().GetComponentInChildren<game::CheatHandCursorV2>(true);
  ASSERT_TRUE(g.Press("Switch Cheat Hand"));
  ASSERT_TRUE(g.Press("Switch Cheat Hand V2"));
  EXPECT_TRUE(hand->Visible());
  EXPECT_TRUE(hand2->Visible());
  auto* menu = g.w->Find("Canvas")
                   ->GetTransform()
                   .Find("Main Menu")
                   ->GetObject()
                   .GetComponent<engine::CanvasGroup>();
  const float menuAlpha = menu->Alpha();
  EXPECT_FLOAT_EQ(menuAlpha, 1) << "a toggle built on calls nobody at build time";
  ASSERT_TRUE(g.Press("Switch UI Visibility"));
  // With a starting alpha of 1, the first press must give 1 - 1 = 0, and the second brings back 1.
  EXPECT_FLOAT_EQ(menu->Alpha(), 1 - menuAlpha);
  ASSERT_TRUE(g.Press("Switch UI Visibility"));
  EXPECT_FLOAT_EQ(menu->Alpha(), menuAlpha);

  // The music skips to its next track.
  game::MusicPlayer* music = game::MusicPlayer::Instance();
  ASSERT_TRUE(music);
  g.w.StepSeconds(0.5);
  const int track = music->CurrentIndex();
  ASSERT_TRUE(g.Press("Next song"));
  EXPECT_TRUE(g.RunUntil([&] { return music->CurrentIndex() != track; }, 2));

  // Haptics by kind name.
  ASSERT_TRUE(g.Press(g.Panel()
                          .GetComponent<game::EzCheatsWindow>()
                          ->HapticSelectionDropdown()
                          ->CaptionText()
                          ->Text()));
  engine::Dropdown* kinds =
      g.Panel().GetComponent<game::EzCheatsWindow>()->HapticSelectionDropdown();
  ASSERT_TRUE(kinds->IsExpanded());
  // The list has only just expanded, so a frame passes before an entry is tapped.
  g.w.Step();
  ASSERT_TRUE(g.Press("Warning"));
  EXPECT_EQ(kinds->Value(), static_cast<int>(engine::HapticTypes::Warning));
  g.w.StepSeconds(0.2);  // past the minimum interval
  // Emptied so that the size of 1 below counts the "Play Haptic" press alone, not anything played
  // while choosing the kind.
  haptics->Clear();
  ASSERT_TRUE(g.Press("Play Haptic"));
  ASSERT_EQ(haptics->Played().size(), 1u);
  EXPECT_EQ(haptics->Played()[0], engine::HapticTypes::Warning);

  // The level picker: the third entry is saved index 2, tutorials included.
  ASSERT_TRUE(g.Press(g.LevelPicker()->CaptionText()->Text()));
  g.w.Step();
  ASSERT_GE(g.LevelPicker()->Options().size(), 3u);
  EXPECT_EQ(g.LevelPicker()->Options()[0], "Tutorial Tap");
  ASSERT_TRUE(g.Press(g.LevelPicker()->Options()[2]));
  ASSERT_TRUE(g.Press("Launch"));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  EXPECT_EQ(g.LevelName(), g.LevelPicker()->Options()[2]);
  EXPECT_EQ(g.Prefs()->LevelIndex(), 2);

  // The picker follows the running level on the next opening.
  g.LevelPicker()->SetValueWithoutNotify(0);
  ASSERT_TRUE(g.Press("Close"));
  g.Open();
  EXPECT_EQ(g.LevelPicker()->Value(), 2);

  // The static page's restart rebuilds the level.
  engine::Ref<engine::Object> before = &g.Level()->GetObject();
  ASSERT_TRUE(g.Press("Restart"));
  ASSERT_TRUE(g.RunUntil([&] { return !before && g.Level() && g.Level()->LevelActive(); }));
  EXPECT_EQ(g.Prefs()->LevelIndex(), 2);

  // Reset saves: back to the first lesson with the default coins.
  ASSERT_TRUE(g.Press("Reset Saves"));
  // Polled by name because the first level has to load; the saved index was 2 and the coins 1000
  // before the press.
  ASSERT_TRUE(g.RunUntil([&] { return g.LevelName() == "Tutorial Tap"; }));
  EXPECT_EQ(g.Prefs()->LevelIndex(), 0);
  EXPECT_EQ(g.Prefs()->Coins(), 0);
}

// The on-screen cheat buttons all start hidden; each switch shows its group, and the
// shown buttons act on the level.
TEST(CheatPanelTest, SwitchesShowTheOnScreenButtonsThatActOnTheLevel) {
  CheatGame g(4, true, e2e_testing::OneCellTimedLocked());  // Locked: a timed level
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  const char* buttons[] = {"Cheat Buttons/Previous Level", "Cheat Buttons/Next Level",
                           "Cheat Buttons/Add Time",       "Cheat Buttons/Add Moves",
                           "Cheat Buttons/Emulate Move",   "Cheat Buttons/Win",
                           "Cheat Buttons/Lose",           "FPS"};
  // Checked before the window is opened, so nothing has yet been switched on by this test.
  for (const char* b : buttons) EXPECT_FALSE(g.Shows(b)) << b;
  g.Open();
  struct Case {
    const char* toggle;
    std::vector<const char*> shows;
  } cases[] = {
      {"Switch Prev/Next Level Buttons",
       {"Cheat Buttons/Previous Level", "Cheat Buttons/Next Level"}},
      {"Switch Lose Condition Mutators",
       {"Cheat Buttons/Add Time", "Cheat Buttons/Add Moves", "Cheat Buttons/Emulate Move"}},
      {"Switch Win/Lose Buttons", {"Cheat Buttons/Win", "Cheat Buttons/Lose"}},
      {"FPS", {"FPS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    // The switches are left on, since the presses further down go through `PressOnScreen`, which
    // fails on a hidden button.
    ASSERT_TRUE(g.Press(c.toggle));
    for (const char* b : c.shows) EXPECT_TRUE(g.Shows(b)) << b;
  }
  ASSERT_TRUE(g.Press("Close"));

  game::GameTimer* timer = game::GameTimer::Instance();
  g.w.Step();
  const float before = timer->SecondsLeft();
  ASSERT_TRUE(g.PressOnScreen("Cheat Buttons/Add Time"));
  // The clock counts down by itself, so only added time can lift it more than 20 above the earlier
  // reading.
  ASSERT_TRUE(g.RunUntil([&] { return timer->SecondsLeft() > before + 20; }, 5));
  // Gives the frame counter a few frames to replace a zero reading.
  g.w.StepFrames(5);
  EXPECT_NE(
      g.Panel().GetTransform().Find("FPS")->GetObject().GetComponent<engine::TextLabel>()->Text(),
      "Fps: 0");
  ASSERT_TRUE(g.PressOnScreen("Cheat Buttons/Win"));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level()->Complete(); }, 2));
  EXPECT_TRUE(g.Level()->CompleteWithVictory());
  // The win is also saved: the game began at index 4, so the next level is 5.
  ASSERT_TRUE(g.RunUntil([&] { return g.Prefs()->LevelIndex() == 5; }, 5));
}

// With unlimited moves on, a timed level stands still at its time and is not lost when
// the clock would have run out; switched off, the countdown resumes and loses the level.
TEST(CheatPanelTest, UnlimitedKeepsATimedLevelAlivePastZero) {
  CheatGame g(4, true, e2e_testing::OneCellTimedLocked());  // Locked: 40 seconds
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  game::GameTimer* timer = game::GameTimer::Instance();
  // Uses up part of the 40 seconds first, so the value frozen below is a clock in mid-run, about
  // 30, and not the untouched starting time.
  g.w.StepSeconds(10);
  g.Open();
  ASSERT_TRUE(g.Press("Unlimited Moves"));
  EXPECT_TRUE(g.Switches().UnlimitedMoves());
  ASSERT_TRUE(g.Press("Close"));
  // Read after the switch is on and the window closed; the value is used again below to time the
  // loss.
  const float frozen = timer->SecondsLeft();
  g.w.StepSeconds(150);
  EXPECT_FLOAT_EQ(timer->SecondsLeft(), frozen);
  EXPECT_FALSE(g.Level()->Complete()) << "alive well past the level's 40 seconds";
  g.Open();
  // The control is a toggle, so pressing it a second time turns unlimited moves off.
  ASSERT_TRUE(g.Press("Unlimited Moves"));
  ASSERT_TRUE(g.Press("Close"));
  // Stops 2 seconds short of the end. With 30 left, 28 are stepped and the level must still be
  // running; the wait of up to 4 that follows then covers the last 2.
  g.w.StepSeconds(frozen - 2);
  EXPECT_FALSE(g.Level()->Complete());
  ASSERT_TRUE(g.RunUntil([&] { return g.Level()->Complete(); }, 4));
  EXPECT_FALSE(g.Level()->CompleteWithVictory());
}

// The on-screen level buttons move both saved counts by one (never below zero) and start
// the level the new index names.
TEST(CheatPanelTest, PreviousAndNextLevelButtonsMoveTheSavedProgressByOne) {
  // The second row has a completed count of 0: the index still drops from 4 to 3 while the count
  // stays at 0, so the two are floored independently.
  struct Case {
    const char* button;
    int savedLevel, completed;
    int levelAfter, completedAfter;
  } cases[] = {
      {"Cheat Buttons/Previous Level", 5, 2, 4, 1},
      {"Cheat Buttons/Previous Level", 4, 0, 3, 0},
      {"Cheat Buttons/Next Level", 4, 1, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.savedLevel));
    CheatGame g(c.savedLevel);
    // `CheatGame` takes only the saved level, so the completed count is written straight into the
    // preferences before play begins.
    g.w.prefs->SetInt("CompleteLevelsCount", c.completed);
    ASSERT_TRUE(g.ReachState(UIState::Start));
    g.Open();
    ASSERT_TRUE(g.Press("Switch Prev/Next Level Buttons"));
    ASSERT_TRUE(g.Press("Close"));
    // Guards the lookup on the next line. Entry n of the picker names saved index n, which is how
    // the expected level name is found.
    ASSERT_GT(g.LevelPicker()->Options().size(), static_cast<size_t>(c.levelAfter));
    const std::string expected = g.LevelPicker()->Options()[static_cast<size_t>(c.levelAfter)];
    ASSERT_TRUE(g.PressOnScreen(c.button));
    // Checked before waiting for the level, so the saving is tied to the press; the same values
    // are compared again once the level runs.
    EXPECT_EQ(g.Prefs()->LevelIndex(), c.levelAfter);
    EXPECT_EQ(g.Prefs()->CompleteLevelsCount(), c.completedAfter);
    ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
    EXPECT_EQ(g.LevelName(), expected);
    EXPECT_EQ(g.Prefs()->LevelIndex(), c.levelAfter) << "starting the level saves nothing more";
    EXPECT_EQ(g.Prefs()->CompleteLevelsCount(), c.completedAfter);
  }
}
