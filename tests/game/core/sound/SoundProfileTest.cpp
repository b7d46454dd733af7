/*
 * Loads one sound profile with three clips and one with none, then checks that random playback
 * draws each clip, passes on the mixer group and refuses an empty list.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/data/AssetStore.h"
#include "game/core/sound/SoundProfile.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

using game_testing::Asset;

TEST(SoundProfileTest, DrawsEveryVariantWithTheProfilesGroup) {
  testing_support::LogCapture quiet;
  auto store = game_testing::EmptyStore();
  store.AddSource("Tie", Asset("SoundProfile", {{"_audioClips", {"Clips/A", "Clips/B", "Clips/C"}},
                                                {"_audioMixerGroup", "SFX"}}));
  store.AddSource("Silent", Asset("SoundProfile", {{"_audioClips", nlohmann::json::array()},
                                                   {"_audioMixerGroup", "SFX"}}));
  auto tie = store.Load<game::SoundProfile>("Tie");
  auto silent = store.Load<game::SoundProfile>("Silent");
  ASSERT_TRUE(tie && silent);
  // The fixed seed makes the draws the same on each run.
  engine::Random random(5);
  std::map<std::string, int> drawn;
  for (int i = 0; i < 300; ++i) {
    auto [clip, group] = tie->RandomPlaybackData(random);
    EXPECT_EQ(group, "SFX");
    ++drawn[clip];
  }
  EXPECT_EQ(drawn.size(), 3u);
  // An even draw gives about 100 of 300 per clip, so 60 leaves room for chance yet catches a
  // strong bias.
  for (const auto& [clip, n] : drawn) EXPECT_GT(n, 60) << clip;
  EXPECT_TRUE(tie->HasAudioClips());
  EXPECT_FALSE(silent->HasAudioClips());
  // Drawing from an empty profile throws, so callers need HasAudioClips first.
  EXPECT_THROW(silent->RandomPlaybackData(random), std::out_of_range);
}
