#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/NoHaptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/Tape.h"
#include "game/board/TapesLine.h"
#include "game/flow/GameTimer.h"
#include "game/flow/Level.h"
#include "game/services/AudioManager.h"
#include "game/ui/CustomizableButton.h"
#include "game/ui/SettingsWindow.h"
#include "tests/e2e/GameDriver.h"

using e2e_testing::UIState;
using game::AudioMixerSnapshotType;

namespace {

// The shipped game with the settings window reached through its gear, by taps.
struct Game : e2e_testing::Game {
  explicit Game(int savedLevel = e2e_testing::ShippedTutorialCount(),
                const e2e_testing::ContentPatch& patch = {})
      : e2e_testing::Game(savedLevel, patch) {
    auto backend = std::make_unique<engine::RecordingHaptics>();
    motor = backend.get();
    w->System<engine::HapticsSystem>().SetBackend(std::move(backend));
  }

  engine::Transform* Part(const std::string& path) { return CanvasPart(path); }
  glm::vec2 Centre(const std::string& path) {
    engine::Transform* t = Part(path);
    EXPECT_TRUE(t) << path;
    if (!t) return {};
    const auto corners = engine::RectTransform::Of(t->GetObject())->WorldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
  }
  engine::Color BackColour(const std::string& toggle) {
    auto* image = Part(toggle)->GetObject().GetComponent<engine::Image>();
    return image ? image->GetColor() : engine::Color::Clear();
  }
  bool ImageOn(const std::string& path) {
    engine::Transform* t = Part(path);
    auto* image = t ? t->GetObject().GetComponent<engine::Image>() : nullptr;
    return image && image->Enabled() && t->GetObject().ActiveInHierarchy();
  }
  game::SettingsWindow* Window() {
    engine::Transform* t = Part("Settings Window");
    return t ? t->GetObject().GetComponent<game::SettingsWindow>() : nullptr;
  }
  float Decibels(const char* group) {
    auto mixer = w->Assets().Load<engine::AudioMixer>("Audio/MainMixer");
    return w->System<engine::AudioSystem>().GroupVolume(engine::AudioMixerGroup::Of(mixer, group));
  }
  float Master() {
    auto mixer = w->Assets().Load<engine::AudioMixer>("Audio/MainMixer");
    float db = 1;
    EXPECT_TRUE(w->System<engine::AudioSystem>().GetFloat(*mixer, "masterVolume", db));
    return db;
  }
  AudioMixerSnapshotType Snapshot() { return game::AudioManager::Instance()->CurrentType(); }

  engine::RecordingHaptics* motor = nullptr;
};

const char* kSound = "Settings Window/Card/Sound/Toggle";
const char* kHaptics = "Settings Window/Card/Haptics/Toggle";
const char* kSymbols = "Settings Window/Card/Colour Symbols/Toggle";

}  // namespace

// Each switch inverts its saved value and shows it at once; sound also reaches the master
// volume, which the music obeys too. The mix dims while the window is open.
TEST(SettingsWindowTest, TheSwitchesSaveTheirValueAndTheWindowDimsTheMixWhileOpen) {
  Game g;
  ASSERT_TRUE(g.ReachState(UIState::Start));
  EXPECT_FALSE(g.Active("Settings Window"));
  EXPECT_FLOAT_EQ(g.Master(), 0);
  const float effects = g.Decibels("Effects");
  ASSERT_TRUE(g.TapPart("Settings Button"));
  ASSERT_TRUE(g.Active("Settings Window"));
  g.w.StepSeconds(1);
  EXPECT_EQ(g.Snapshot(), AudioMixerSnapshotType::Default | AudioMixerSnapshotType::Menu);
  EXPECT_LT(g.Decibels("Effects"), effects - 6) << "the menu snapshot dims the effects";

  const engine::Color on = g.BackColour(kSound);
  EXPECT_EQ(g.BackColour(kHaptics), on) << "a fresh install has sound and haptics on";
  EXPECT_NE(g.BackColour(kSymbols), on) << "colour symbols start off";
  EXPECT_TRUE(g.ImageOn(std::string(kSound) + "/On"));
  EXPECT_FALSE(g.ImageOn(std::string(kSound) + "/Off"));

  struct Case {
    const char* toggle;
    const char* key;
    bool after;
  } cases[] = {
      {kSound, "SoundEnabled", false},          {kSound, "SoundEnabled", true},
      {kHaptics, "HapticEnabled", false},       {kSymbols, "ColorSymbolsEnabled", true},
      {kSymbols, "ColorSymbolsEnabled", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.toggle) + (c.after ? " on" : " off"));
    ASSERT_TRUE(g.TapPart(c.toggle));
    EXPECT_EQ(g.w.prefs->GetInt(c.key, -1), c.after ? 1 : 0);
    EXPECT_EQ(g.BackColour(c.toggle) == on, c.after);
    const std::string toggle = c.toggle;
    EXPECT_EQ(g.ImageOn(toggle + "/Off"), !c.after);
    if (toggle != kSymbols) {
      EXPECT_EQ(g.ImageOn(toggle + "/On"), c.after);
    }
    if (toggle == kSound) {
      EXPECT_FLOAT_EQ(g.Master(), c.after ? 0 : -80);
    }
  }
  EXPECT_TRUE(g.Active("Settings Window")) << "switching keeps the window open";

  ASSERT_TRUE(g.TapPart("Settings Window/Card/Close"));
  g.w.StepSeconds(1);
  EXPECT_FALSE(g.Active("Settings Window"));
  EXPECT_EQ(g.Snapshot(), AudioMixerSnapshotType::Default);
  EXPECT_FLOAT_EQ(g.Decibels("Effects"), effects) << "the mix is back";

  // Opened again, the window shows what was saved.
  ASSERT_TRUE(g.TapPart("Settings Button"));
  EXPECT_NE(g.BackColour(kHaptics), on);
  EXPECT_EQ(g.BackColour(kSound), on);
}

// A device with nothing to vibrate (a browser without vibration) gets no haptics row and no
// haptic button on the main menu, whose row closes up: the skin button sits beside the gear
// where the haptic button would; the other switches stay and work.
TEST(SettingsWindowTest, WithoutVibrationTheHapticsRowIsLeftOut) {
  Game g;
  g.w->System<engine::HapticsSystem>().SetBackend(std::make_unique<engine::NoHaptics>(false));
  ASSERT_TRUE(g.ReachState(UIState::Start));
  EXPECT_FALSE(g.Active("Menu Buttons/Haptic Button"));
  ASSERT_TRUE(g.Active("Menu Buttons/Skin Button"));
  const auto gear =
      engine::RectTransform::Of(g.Part("Settings Button")->GetObject())->WorldCorners();
  const auto skin =
      engine::RectTransform::Of(g.Part("Menu Buttons/Skin Button")->GetObject())->WorldCorners();
  const float gap = skin[0].x - gear[2].x, width = skin[2].x - skin[0].x;
  EXPECT_GT(gap, 0) << "beside the gear, not over it";
  EXPECT_LT(gap, width / 2) << "no hole the size of a button between them";
  EXPECT_NEAR(skin[2].y, gear[2].y, 1) << "in the same row";
  ASSERT_TRUE(g.TapPart("Settings Button"));
  ASSERT_TRUE(g.Active("Settings Window"));
  EXPECT_FALSE(g.Active("Settings Window/Card/Haptics"));
  EXPECT_TRUE(g.Active("Settings Window/Card/Sound"));
  ASSERT_TRUE(g.TapPart(kSound));
  EXPECT_EQ(g.w.prefs->GetInt("SoundEnabled", -1), 0);
}

// In a level the gear sits in the top band; the open window takes the taps that land on
// it (the board under it takes none), a tap beside the card closes it, and a change of
// state closes it too, leaving the mix as it was.
TEST(SettingsWindowTest, OverALevelTheWindowKeepsTapsOffTheBoardAndClosesWithTheState) {
  Game g;
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  EXPECT_TRUE(g.Active("Settings Button"));
  ASSERT_TRUE(g.TapPart("Settings Button"));
  ASSERT_TRUE(g.Active("Settings Window"));

  game::Bottle* bottle = board_testing::FreeBottles(*g.Level()->TapesLine()).front();
  const glm::vec3 before = bottle->GetTransform().Position();
  ASSERT_TRUE(g.w.TapWorldPoint(before + glm::vec3(0, 0.6f, 0)));
  g.w.StepSeconds(0.5);
  EXPECT_EQ(bottle->GetTransform().Position(), before) << "the bottle stays under the window";

  g.w.Tap({5, 5});  // the dimmed corner, off the card
  g.w.StepSeconds(0.5);
  EXPECT_FALSE(g.Active("Settings Window"));
  ASSERT_TRUE(g.w.TapWorldPoint(before + glm::vec3(0, 0.6f, 0)));
  g.w.StepSeconds(0.5);
  EXPECT_NE(bottle->GetTransform().Position(), before) << "with the window closed taps play";

  ASSERT_TRUE(g.TapPart("Settings Button"));
  ASSERT_TRUE(g.Window()->IsShown());
  g.UI()->ChangeState(UIState::Lose);
  EXPECT_FALSE(g.Window()->IsShown());
  EXPECT_FALSE(game::SettingsWindow::AnyOpen());
  EXPECT_EQ(g.Snapshot(), AudioMixerSnapshotType::Default);
}

// A level waits while the window covers it: a timed level's clock and the belt's tapes
// stop, the window still opens and closes, and closing it lets both run on. On the main
// menu nothing is paused.
TEST(SettingsWindowTest, ALevelWaitsUnderTheWindow) {
  Game g(4, e2e_testing::OneCellTimedLocked());
  ASSERT_TRUE(g.ReachState(UIState::Start));
  ASSERT_TRUE(g.TapPart("Settings Button"));
  EXPECT_EQ(g.w->GetTime().TimeScale(), 1) << "the menu is not paused";
  g.w.Tap({5, 5});
  g.w.StepSeconds(0.5);
  ASSERT_FALSE(g.Active("Settings Window"));
  ASSERT_TRUE(g.TapControl("OnStartGameClick"));
  ASSERT_TRUE(g.ReachState(UIState::ActionPhase));
  ASSERT_TRUE(g.RunUntil([&] { return g.Level() && g.Level()->LevelActive(); }));
  ASSERT_EQ(g.Level()->LoseCondition(), game::LoseCondition::Time) << g.LevelName();
  const game::GameTimer& timer = *game::GameTimer::Instance();
  ASSERT_TRUE(g.RunUntil([&] { return !timer.HeldUntilPlayable(); }, 5)) << "the clock runs";
  g.w.StepSeconds(1);
  const game::Tape* head = g.Level()->TapesLine()->PreviewTape();
  ASSERT_TRUE(head);
  ASSERT_TRUE(g.TapPart("Settings Button"));
  ASSERT_TRUE(g.Active("Settings Window"));
  const float secondsBefore = timer.SecondsLeft();
  const float lengthBefore = head->Length();
  g.w.StepSeconds(5);
  EXPECT_TRUE(g.Active("Settings Window"));
  EXPECT_FLOAT_EQ(timer.SecondsLeft(), secondsBefore);
  EXPECT_FLOAT_EQ(head->Length(), lengthBefore) << "the belt stands";

  g.w.Tap({5, 5});
  g.w.StepSeconds(1);
  EXPECT_FALSE(g.Active("Settings Window"));
  EXPECT_LT(timer.SecondsLeft(), secondsBefore - 0.5f);
  EXPECT_EQ(g.w->GetTime().TimeScale(), 1);
}

// Buttons shrink while held and grow back on release or when the finger slides off, on
// unscaled time, with a haptic tick on the press; a disabled relay gives no feedback.
TEST(SettingsWindowTest, ButtonsShrinkWhileHeldEvenWhenTheGameIsPaused) {
  Game g;
  ASSERT_TRUE(g.ReachState(UIState::Start));
  engine::Transform* gear = g.Part("Settings Button");
  ASSERT_TRUE(gear);
  const glm::vec3 normal = gear->LocalScale();
  const glm::vec3 pressed = normal * glm::vec3(0.9f, 0.9f, 1);
  const glm::vec2 at = g.Centre("Settings Button");
  const glm::vec2 off(at.x + 300, at.y - 600);
  g.w->GetTime().SetTimeScale(0);
  g.motor->Clear();
  auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; };

  struct Step {
    const char* what;
    std::function<void()> act;
    float seconds;
    glm::vec3 scale;
  } steps[] = {
      {"down", [&] { g.w->GetInput().QueuePointerDown(at); }, 0.2f, pressed},
      {"slide off", [&] { g.w->GetInput().QueuePointerMove(off); }, 0.2f, normal},
      {"up off the control", [&] { g.w->GetInput().QueuePointerUp(off); }, 0.2f, normal},
      {"down again", [&] { g.w->GetInput().QueuePointerDown(at); }, 0.2f, pressed},
      {"up", [&] { g.w->GetInput().QueuePointerUp(at); }, 0.2f, normal},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    g.w.Step();
    g.w.StepSeconds(s.seconds);
    EXPECT_TRUE(near(gear->LocalScale(), s.scale));
  }
  EXPECT_FALSE(g.motor->Played().empty()) << "the press ticks the motor";
  EXPECT_TRUE(g.Active("Settings Window")) << "the full tap opened the window";
  g.Window()->Hide();
  g.w->GetTime().SetTimeScale(1);
  g.w.StepSeconds(0.5);

  // Half way through the press tween the scale is between the two.
  g.w->GetInput().QueuePointerDown(at);
  g.w.Step();
  g.w.StepSeconds(0.07);
  const float half = gear->LocalScale().x;
  EXPECT_LT(half, normal.x - 0.01f);
  EXPECT_GT(half, pressed.x + 0.01f);
  g.w->GetInput().QueuePointerUp(off);
  g.w.StepSeconds(0.3);

  gear->GetObject().GetComponent<game::CustomizableButton>()->SetEnabled(false);
  g.w->GetInput().QueuePointerDown(at);
  g.w.StepSeconds(0.3);
  EXPECT_TRUE(near(gear->LocalScale(), normal)) << "a disabled relay raises nothing";
  g.w->GetInput().QueuePointerUp(at);
  g.w.Step();
}

// The haptic button plays a tap on its first frame while haptics are on, shows its "on"
// image exactly while they are, and confirms switching them back on with a tap; the skin
// button plays its show animation from the start.
TEST(SettingsWindowTest, TheHapticAndSkinButtonsOfTheMainMenu) {
  Game g;
  ASSERT_TRUE(g.RunUntil([&] { return g.Active("Menu Buttons/Haptic Button"); }));
  g.w.Step();
  ASSERT_FALSE(g.motor->Played().empty()) << "a fresh install confirms haptics on";
  EXPECT_EQ(g.motor->Played().back(), engine::HapticTypes::Selection);
  ASSERT_TRUE(g.ReachState(UIState::Start));
  EXPECT_TRUE(g.Active("Menu Buttons/Haptic Button/On"));

  g.w.StepSeconds(1);
  ASSERT_TRUE(g.TapPart("Menu Buttons/Haptic Button"));
  EXPECT_FALSE(g.Prefs()->HapticEnabled());
  EXPECT_FALSE(g.Active("Menu Buttons/Haptic Button/On"));
  g.motor->Clear();
  g.w.StepSeconds(1);
  ASSERT_TRUE(g.TapPart("Menu Buttons/Haptic Button"));
  EXPECT_TRUE(g.Prefs()->HapticEnabled());
  EXPECT_TRUE(g.Active("Menu Buttons/Haptic Button/On"));
  EXPECT_FALSE(g.motor->Played().empty()) << "turning haptics on is felt";

  auto* animator = g.Part("Menu Buttons/Skin Button")->GetObject().GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  EXPECT_FALSE(animator->IsInState("SkinBtnShow"));
  ASSERT_TRUE(g.TapPart("Menu Buttons/Skin Button"));
  EXPECT_TRUE(animator->IsInState("SkinBtnShow"));
  g.w.StepSeconds(0.2);
  EXPECT_NE(g.Part("Menu Buttons/Skin Button/Icon")->LocalScale().x, 1.0f) << "it pops";
  g.w.StepSeconds(1);
  EXPECT_FALSE(animator->IsInState("SkinBtnShow")) << "and settles";
}
