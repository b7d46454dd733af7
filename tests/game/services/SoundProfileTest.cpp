/*
 * Exercises loading a sound profile from in-memory asset documents and drawing playback data from
 * it. The first test loads valid profiles, samples one many times and checks the empty one; the
 * second loads broken profiles and searches the store's error list. Sources must be added before
 * the load that refers to them.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/data/AssetStore.h"
#include "game/data/SoundProfile.h"
#include "tests/game/services/SoundFixture.h"

using game_testing::Asset;
using sound_fixture::ClipDoc;
using sound_fixture::Group;

namespace {

TEST(SoundProfileTest, DrawsEveryVariantWithTheProfilesGroup) {
  testing_support::LogCapture quiet;
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  for (const char* name : {"A", "B", "C"})
    store.AddSource(std::string("Clips/") + name, ClipDoc(name, 0.1f));
  store.AddSource("Tie", Asset("SoundProfile", {{"_audioClips", {"Clips/A", "Clips/B", "Clips/C"}},
                                                {"_audioMixerGroup", Group("Effects")}}));
  // An empty clip array loads without an error, unlike a null element inside the array, which the
  // next test expects to be reported.
  store.AddSource("Silent", Asset("SoundProfile", {{"_audioClips", nlohmann::json::array()},
                                                   {"_audioMixerGroup", Group("Effects")}}));
  auto tie = store.Load<game::SoundProfile>("Tie");
  auto silent = store.Load<game::SoundProfile>("Silent");
  ASSERT_TRUE(tie && silent);
  ASSERT_TRUE(store.Errors().empty()) << store.Errors()[0].ToString();
  engine::Random random(5);
  std::map<std::string, int> drawn;
  for (int i = 0; i < 300; ++i) {
    auto [clip, group] = tie->RandomPlaybackData(random);
    EXPECT_EQ(group.Name(), "Effects");
    ASSERT_TRUE(clip);
    ++drawn[clip->Name()];
  }
  EXPECT_EQ(drawn.size(), 3u);
  // With three clips and 300 draws an even spread gives about 100 each, so a floor of 60 tolerates
  // chance but catches a clip that is favoured or starved.
  for (const auto& [clip, n] : drawn) EXPECT_GT(n, 60) << clip;
  EXPECT_TRUE(tie->HasAudioClips());
  EXPECT_FALSE(silent->HasAudioClips());
  EXPECT_THROW(silent->RandomPlaybackData(random), std::out_of_range);
}

// A profile that would play nothing, or play past the sound setting, is an authoring fault.
TEST(SoundProfileTest, MissingClipsAndGroupsAreReported) {
  struct Case {
    const char* name;
    nlohmann::json clips, group;
    const char* pointer;
  };
  const Case cases[] = {
      {"null clip", {"Clips/A", nullptr}, Group("UI"), "/fields/_audioClips/1"},
      {"no such clip", {"Clips/Nope"}, Group("UI"), "/fields/_audioClips/0"},
      {"not a clip", {"Audio/MainMixer"}, Group("UI"), "/fields/_audioClips/0"},
      {"no group", {"Clips/A"}, {{"_mixer", nullptr}, {"_group", ""}}, "/fields/_audioMixerGroup"},
      {"group not in mixer", {"Clips/A"}, Group("SFX"), "/fields/_audioMixerGroup/_group"},
  };
  for (const Case& c : cases) {
    testing_support::LogCapture quiet;
    // A new store for each case keeps errors of one broken profile from satisfying the search of
    // the next.
    engine::AssetStore store(engine::AssetStore::DefaultRoot());
    store.AddSource("Clips/A", ClipDoc("A", 0.1f));
    store.AddSource(
        "Bad", Asset("SoundProfile", {{"_audioClips", c.clips}, {"_audioMixerGroup", c.group}}));
    (void)store.LoadAny("Bad");
    // A missing clip file is reported on its own too; the profile's field must be named.
    bool named = false;
    // One error must match both file and pointer; other errors and their order don't matter.
    for (const auto& e : store.Errors())
      named |= e.file == store.FileName("Bad") && e.pointer == c.pointer;
    EXPECT_TRUE(named) << c.name;
  }
}

}  // namespace
