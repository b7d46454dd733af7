/*
 * Measures shipped sound clips and checks that they are audible, stay in range and suit the
 * moments they play at. One test walks the clip folder; the other follows the juice settings to
 * each sound's profile and its clips. Both reduce samples to a peak, the time of that peak and an
 * average level, then compare these with fixed limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetStore.h"
#include "game/data/SettingsFacade.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

struct Level {
  float peak = 0;
  double rms = 0;
  float peakAt = 0;  // seconds
};

// For samples 0.6 and -0.8 the peak is 0.8 at index 1, and the rms is the root of (0.36 + 0.64) /
// 2, about 0.71.
Level Measure(const engine::AudioClip& clip) {
  Level l;
  double energy = 0;
  const auto& s = clip.Samples();
  for (size_t i = 0; i < s.size(); ++i) {
    // The strict comparison keeps the earliest of several equal peaks, so a steady tone reports
    // its first crest.
    if (std::abs(s[i]) > l.peak) {
      l.peak = std::abs(s[i]);
      l.peakAt = static_cast<float>(i) / engine::AudioClip::SampleRate;
    }
    energy += static_cast<double>(s[i]) * s[i];
  }
  // An empty clip gives 0 here instead of dividing by zero.
  l.rms = s.empty() ? 0 : std::sqrt(energy / static_cast<double>(s.size()));
  return l;
}

// Every shipped recipe sounds, stays within full scale, and starts and ends without a click.
TEST(ShippedSoundsTest, EveryClipSoundsCleanly) {
  testing_support::LogCapture quiet;
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  const auto paths = store.List("Sounds/Clips");
  // A minimum count keeps the loop from passing on an empty or misplaced folder.
  ASSERT_GE(paths.size(), 14u);
  for (const auto& path : paths) {
    auto clip = store.Load<engine::AudioClip>(path);
    ASSERT_TRUE(clip) << path;
    const Level l = Measure(*clip);
    EXPECT_GT(l.peak, 0.1f) << path;
    EXPECT_LE(l.peak, 1.0f) << path;
    // A jump from silence is heard as a click, so the first and last samples must lie within 0.02
    // of zero.
    EXPECT_LT(std::abs(clip->Samples().front()), 0.02f) << path;
    EXPECT_LT(std::abs(clip->Samples().back()), 0.02f) << path;
  }
  EXPECT_TRUE(store.Errors().empty());
}

// Wins are loud, losses a soft thud, taps crisp: short, with the hit at the very start.
TEST(ShippedSoundsTest, EveryJuiceSoundHasClipsThatFitTheirMoment) {
  testing_support::LogCapture quiet;
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  // Directs the settings to this store, so it must exist before Instance() is used below.
  game_testing::ScopedSettingsStore scope(&store);
  const auto& juice = game::SettingsFacade::Instance().JuiceSettings();
  const auto& s = juice.InteractionSounds();
  struct Named {
    const char* name;
    const game::JuiceSettings::SoundRef& profile;
  };
  const Named all[] = {{"victory", juice.WinScreen().VictorySound},
                       {"confetti", juice.WinScreen().ConfettiSound},
                       {"defeat", juice.LoseScreen().DefeatSound},
                       {"hammer move", s.BoosterHammerMoveSound},
                       {"hammer hit", s.BoosterHammerHitSound},
                       {"button tap", s.ButtonTapSound},
                       {"cannot afford", s.CannotAffordBoosterSound},
                       {"close popup", s.ClosePopupSound},
                       {"take object", s.TakeObjectSound},
                       {"drop object", s.DropObjectSound},
                       {"locked bottle", s.LockedBottleClickSound},
                       {"unlocked bottle", s.UnlockedBottleClickSound},
                       {"tape tied", s.TapeTiedSound},
                       {"take off", s.BottleTakeOffSound}};
  for (const Named& n : all) {
    // The pointer is tested before its clips. A failure ends the test here, before the
    // measurements below dereference the same profiles.
    ASSERT_TRUE(n.profile && n.profile->HasAudioClips()) << n.name;
    EXPECT_TRUE(n.profile->AudioMixerGroup()) << n.name;
    for (const auto& clip : n.profile->AudioClips()) ASSERT_TRUE(clip) << n.name;
  }
  // Measures only the first clip of a profile, relying on the loop above for a nonempty list
  // without null clips.
  const auto first = [](const game::JuiceSettings::SoundRef& p) {
    return Measure(*p->AudioClips()[0]);
  };

  const Level victory = first(juice.WinScreen().VictorySound);
  const Level defeat = first(juice.LoseScreen().DefeatSound);
  // For a defeat at an rms of 0.1, the victory has to exceed 0.15.
  EXPECT_GT(victory.rms, 1.5 * defeat.rms) << "the win is the loudest moment";
  EXPECT_GT(victory.peak, defeat.peak);
  EXPECT_LE(juice.LoseScreen().DefeatSound->AudioClips()[0]->Length(), 0.6f) << "losses are brief";
  EXPECT_GE(juice.WinScreen().VictorySound->AudioClips()[0]->Length(), 1.0f);

  // Pointers let the list refer to the settings' own entries without copying them.
  for (const auto* tap : {&s.ButtonTapSound, &s.UnlockedBottleClickSound, &s.LockedBottleClickSound,
                          &s.TapeTiedSound}) {
    for (const auto& clip : (*tap)->AudioClips()) {
      EXPECT_LE(clip->Length(), 0.15f) << clip->Name();
      // Every clip of a tap is checked, not just the first. Its earliest loudest sample must fall
      // within the first hundredth of a second.
      EXPECT_LE(Measure(*clip).peakAt, 0.01f) << clip->Name() << " should hit at once";
    }
  }
}

}  // namespace
