/*
 * Checks when the haptic manager passes a request on to the motor and when it drops it, using a
 * recording backend in place of a device. The fixture edits the shipped settings, then sets up the
 * backend and preferences, and creates the manager last, so that it starts with everything in
 * place. Tests advance the world in fixed frames of kDt and compare the list of recorded haptics
 * with the expected one. Single requests and the win pattern go through the same interval and
 * on/off checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHaptics.h"
#include "game/services/HapticManager.h"
#include "game/services/PlayerPrefsManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

using engine::HapticTypes;
using game::HapticManager;

namespace {

// Frames of 1/8 s and intervals in eighths, so game times compare exactly.
constexpr float kDt = 0.125f;

// The shipped settings with the haptic numbers under test, a recording motor, saved
// progress and the manager placed from its shipped template.
struct HapticsFixture {
  testing_support::LogCapture quiet;
  testing_support::TestWorld w;
  std::unique_ptr<game_testing::ScopedSettingsStore> scope;
  // These three pointers own nothing. The objects belong to the world, so they are valid only
  // while it lives and the object has not been destroyed.
  engine::RecordingHaptics* motor = nullptr;
  game::PlayerPrefsManager* prefs = nullptr;
  HapticManager* haptics = nullptr;

  HapticsFixture(float minimumInterval, int pulses = 0, float pulseInterval = 0.1f) {
    auto game = *w.assets->ReadJson("Settings/Game Settings");
    game["fields"]["_intervalBetweenHaptics"] = minimumInterval;
    w.assets->AddSource("Settings/Game Settings", game);
    auto juice = *w.assets->ReadJson("Settings/Juice Settings");
    juice["fields"]["_winScreen"]["HapticsInSequence"] = pulses;
    juice["fields"]["_winScreen"]["HapticsInterval"] = pulseInterval;
    w.assets->AddSource("Settings/Juice Settings", juice);
    // Created after both settings assets have been replaced, so that the store is built from the
    // edited numbers.
    scope = std::make_unique<game_testing::ScopedSettingsStore>(w.assets.get());

    auto backend = std::make_unique<engine::RecordingHaptics>();
    // The raw pointer is taken before the move, which leaves backend null.
    motor = backend.get();
    w->System<engine::HapticsSystem>().SetBackend(std::move(backend));
    prefs = w->CreateObject("Prefs")->AddComponent<game::PlayerPrefsManager>();
    auto templ = w.assets->Load<engine::Template>("Templates/Core/Haptic Manager");
    // If the template fails to load or instantiate, haptics stays null; each test asserts it
    // before use.
    if (templ && w->Instantiate(*templ)) haptics = HapticManager::Instance();
  }
  size_t Played() const { return motor->Played().size(); }
};

TEST(HapticManagerTest, RequestsWithinTheIntervalAreDropped) {
  struct Request {
    int framesBefore;
    bool hapticsOn;
    bool played;
  };
  struct Case {
    const char* name;
    float interval;
    std::vector<Request> requests;
  };
  // An interval of 0.25 s is two frames. After a haptic at time t, a request at t + 0.125 is
  // dropped and one at t + 0.25 plays. Had the dropped one moved the limit, the next would have to
  // wait until t + 0.375.
  const Case cases[] = {
      {"same frame and the frame after are dropped; exactly at the next valid time plays",
       0.25f,
       {{1, true, true},
        {0, true, false},
        {1, true, false},
        {1, true, true},
        {1, true, false},
        {2, true, true}}},
      {"a dropped request does not push the next valid time",
       0.25f,
       {{1, true, true}, {1, true, false}, {1, true, true}}},
      {"with no interval every request plays, even in one frame",
       0.0f,
       {{1, true, true}, {0, true, true}, {0, true, true}}},
      {"switched off nothing plays and nothing is held back",
       0.25f,
       {{1, false, false}, {0, false, false}, {0, true, true}, {0, false, false}, {2, true, true}}},
  };
  for (const Case& c : cases) {
    HapticsFixture f(c.interval);
    ASSERT_TRUE(f.haptics) << c.name;
    size_t expected = 0;
    for (size_t i = 0; i < c.requests.size(); ++i) {
      const Request& r = c.requests[i];
      // Zero frames puts the request in the same frame as the one before it.
      f.w.StepFrames(r.framesBefore, kDt);
      f.prefs->SetHapticEnabled(r.hapticsOn);
      // Cycling through seven values gives neighbouring requests different types, so the check of
      // the last record can tell which request was played.
      const auto type = static_cast<HapticTypes>(i % 7);
      f.haptics->Play(type);
      if (r.played) ++expected;
      ASSERT_EQ(f.Played(), expected) << c.name << ", request " << i;
      if (r.played) {
        EXPECT_EQ(f.motor->Played().back(), type) << c.name << ", request " << i;
      }
    }
  }
}

TEST(HapticManagerTest, WinPatternPulsesSuccessThroughTheSameChecks) {
  struct Case {
    const char* name;
    int pulses;
    float pulseInterval;
    float minimumInterval;
    float switchOffAfter;  // seconds into the pattern, or negative to leave haptics on
    size_t expected;
  };
  // Four pulses 0.125 s apart end 0.375 s after the first, inside the 1 s minimum, so one plays.
  // At 0.5 s spacing, switching off at 0.8 s comes after the pulses at 0 and 0.5 s and before the
  // one at 1.0 s, so two play.
  const Case cases[] = {
      {"every pulse at a wide spacing", 4, 0.5f, 0.25f, -1, 4},
      {"pulses closer than the minimum interval are dropped", 4, 0.125f, 1.0f, -1, 1},
      {"switching off stops the running pattern", 4, 0.5f, 0.25f, 0.8f, 2},
      {"no pulses", 0, 0.5f, 0.25f, -1, 0},
  };
  for (const Case& c : cases) {
    HapticsFixture f(c.minimumInterval, c.pulses, c.pulseInterval);
    ASSERT_TRUE(f.haptics) << c.name;
    f.w.Step(kDt);
    f.haptics->PlayWinSequence();
    f.w.Step(kDt);
    EXPECT_EQ(f.Played(), c.pulses > 0 ? 1u : 0u) << c.name << ": the first pulse comes at once";
    if (c.switchOffAfter >= 0) {
      // One frame of the pattern has already run, so it is subtracted from the wait.
      f.w.StepSeconds(c.switchOffAfter - kDt, kDt);
      f.prefs->SetHapticEnabled(false);
    }
    // The longest pattern lasts 1.5 s, so 3 s also clears the minimum interval and the tap below
    // cannot be dropped for coming too soon.
    f.w.StepSeconds(3, kDt);
    ASSERT_EQ(f.Played(), c.expected) << c.name;
    for (const auto& p : f.motor->Played()) EXPECT_EQ(p, HapticTypes::Success) << c.name;

    f.prefs->SetHapticEnabled(true);
    f.haptics->PlayButtonTap();
    ASSERT_EQ(f.Played(), c.expected + 1) << c.name << ": a later request plays again";
    EXPECT_EQ(f.motor->Played().back(), HapticTypes::Selection) << c.name;
  }
}

TEST(HapticManagerTest, RegistersItselfWhileItLives) {
  HapticsFixture f(0.05f);
  ASSERT_TRUE(f.haptics);
  f.w->Destroy(&f.haptics->GetObject());
  // The step lets the destruction finish before the instance is read; f.haptics must not be used
  // from here on.
  f.w.Step();
  EXPECT_EQ(HapticManager::Instance(), nullptr);
}

}  // namespace
