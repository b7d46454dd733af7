#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/services/MusicPlayer.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using game::MusicPlayer;
using nlohmann::json;

json Track(const std::string& id, const std::string& clip) {
  return {{"name", id},
          {"id", id},
          {"components",
           json::array(
               {{{"type", "AudioSource"},
                 {"fields",
                  {{"_clip", "Audio/Music/" + clip},
                   {"_outputAudioMixerGroup", {{"_mixer", "Audio/MainMixer"}, {"_group", "Music"}}},
                   {"_loop", false},
                   {"_volume", 0},
                   {"_mute", false},
                   {"_playOnAwake", false}}}}})}};
}

// Three shipped tracks (about 17, 20 and 15 seconds) with linear fades of 2 s in and 3 s
// out and 1.5 s between them, on the test world's manual wall clock.
class MusicPlayerTest : public ::testing::Test {
 protected:
  static constexpr double kPause = 1.5;

  void Build(uint64_t seed = 12345, bool withTracks = true) {
    w->GetRandom().SetSeed(seed);
    json tracks = json::array(), refs = json::array();
    if (withTracks) {
      tracks = json::array(
          {Track("a", "Sunny Steps"), Track("b", "Lantern Walk"), Track("c", "Bouncy Tapes")});
      refs = json::array({"a", "b", "c"});
    }
    tracks.push_back(
        {{"name", "Player"},
         {"components",
          json::array({{{"type", "MusicPlayer"},
                        {"fields",
                         {{"_audioSources", refs},
                          {"_delayBetweenPlaybacks", kPause},
                          {"_fadeInConfiguration", {{"Duration", 2}, {"Ease", "Linear"}}},
                          {"_fadeOutConfiguration", {{"Duration", 3}, {"Ease", "Linear"}}}}}}})}});
    root = board_testing::Build(*w, {{"name", "Music"}, {"children", tracks}});
    player = MusicPlayer::Instance();
    ASSERT_NE(player, nullptr);
  }
  // The one track sounding, or null.
  engine::AudioSource* Playing() const {
    engine::AudioSource* found = nullptr;
    for (const auto& s : player->OrderedSource()) {
      if (s && s->IsPlaying()) {
        EXPECT_EQ(found, nullptr) << "two tracks at once";
        found = s.Get();
      }
    }
    return found;
  }
  engine::AudioSource* Current() const {
    return player->OrderedSource()[player->CurrentIndex()].Get();
  }
  float Length(const engine::AudioSource* s) const { return s->Clip().Get()->Length(); }

  testing_support::LogCapture log;
  testing_support::TestWorld w;
  engine::Object* root = nullptr;
  MusicPlayer* player = nullptr;
};

// The order is shuffled once and then repeats for as long as the player runs.
TEST_F(MusicPlayerTest, PlaysTheShuffledOrderOverAndOver) {
  Build();
  ASSERT_FALSE(HasFatalFailure());
  const auto order = player->OrderedSource();
  std::vector<engine::AudioSource*> started{Playing()};
  for (int frame = 0; frame < 60 * 140 && started.size() < 7; ++frame) {
    w.Step();
    engine::AudioSource* now = Playing();
    if (now && now != started.back()) started.push_back(now);
  }
  ASSERT_EQ(started.size(), 7u);
  for (size_t i = 0; i < started.size(); ++i) {
    EXPECT_EQ(started[i], order[i % 3].Get()) << "track " << i;
  }
  EXPECT_TRUE(log.lines.empty()) << "no skip, nothing to log";

  // Some seed puts the tracks out of their authored order: it is a real shuffle.
  bool reordered = false;
  for (uint64_t seed = 1; seed <= 12 && !reordered; ++seed) {
    w.world = std::make_unique<engine::World>(
        engine::WorldServices{&w.clock, w.assets.get(), w.prefs.get(), w.localization.get()});
    Build(seed);
    reordered = player->OrderedSource()[0]->GetObject().Name() != "a" ||
                player->OrderedSource()[1]->GetObject().Name() != "b";
  }
  EXPECT_TRUE(reordered);
}

// The volume rises over the fade-in, holds, falls over the fade-out; the next track starts
// the pause after the clip's length has passed on the wall clock.
TEST_F(MusicPlayerTest, FadesEachTrackAndPausesBetweenThem) {
  Build();
  ASSERT_FALSE(HasFatalFailure());
  engine::AudioSource* first = Current();
  const double length = Length(first);
  struct Sample {
    double at;
    float volume;
  };
  const Sample samples[] = {{0.5, 0.25f},          {1.0, 0.5f},     {2.0, 1},
                            {length / 2, 1},       {length - 3, 1}, {length - 1.5, 0.5f},
                            {length - 0.75, 0.25f}};
  double now = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    w.StepSeconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(first->Volume(), s.volume, 0.02f);
    EXPECT_EQ(Playing(), first);
  }
  w.StepSeconds(length + 0.05 - now);
  EXPECT_EQ(Playing(), nullptr) << "stopped when its length has passed";
  EXPECT_NEAR(first->Volume(), 0, 0.02f);
  w.StepSeconds(kPause - 0.15);
  EXPECT_EQ(Playing(), nullptr) << "the pause";
  w.StepSeconds(0.2);
  ASSERT_NE(Playing(), nullptr);
  EXPECT_NE(Playing(), first);
  EXPECT_LT(Playing()->Volume(), 0.1f) << "fading in from silence";
}

// A skip ends the wait under way once, however often it is asked for: during a track it
// stops the track and the pause follows; during the pause the next track starts at once.
TEST_F(MusicPlayerTest, SkippingCancelsTheWaitUnderWayOnce) {
  Build();
  ASSERT_FALSE(HasFatalFailure());
  engine::AudioSource* first = Current();
  w.StepSeconds(3);
  player->PlayNext();
  player->PlayNext();
  w.Step();
  EXPECT_EQ(log.lines, std::vector<std::string>{MusicPlayer::kPlaybackInterrupted});
  EXPECT_EQ(Playing(), nullptr);
  EXPECT_EQ(player->CurrentIndex(), 1);
  w.StepSeconds(0.5);
  player->PlayNext();
  player->PlayNext();
  w.Step();
  EXPECT_EQ(log.lines, (std::vector<std::string>{MusicPlayer::kPlaybackInterrupted,
                                                 MusicPlayer::kTransitionInterrupted}));
  ASSERT_NE(Playing(), nullptr);
  EXPECT_EQ(Playing(), player->OrderedSource()[1].Get());
  EXPECT_NE(Playing(), first);
}

// Destroying the player ends its loop: interrupted during a track, or during a pause, and
// no track starts afterwards.
TEST_F(MusicPlayerTest, DestructionEndsTheLoopWithItsLogLines) {
  struct Case {
    double destroyAt;  // seconds after the first track ended (negative: during it)
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {-5, {MusicPlayer::kPlaybackInterrupted, MusicPlayer::kDisabled}},
      {0.5, {MusicPlayer::kTransitionInterrupted}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destroyAt);
    log.lines.clear();
    w.world = std::make_unique<engine::World>(
        engine::WorldServices{&w.clock, w.assets.get(), w.prefs.get(), w.localization.get()});
    Build();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<engine::Ref<engine::AudioSource>> sources = player->OrderedSource();
    w.StepSeconds(Length(Current()) + c.destroyAt);
    engine::AudioSource* sounding = Playing();
    w->Destroy(&player->GetObject());
    w.Step();
    EXPECT_EQ(log.lines, c.lines);
    EXPECT_EQ(MusicPlayer::Instance(), nullptr);
    w.StepSeconds(60);
    for (const auto& s : sources) {
      EXPECT_FALSE(s->IsPlaying() && s.Get() != sounding) << "no track started afterwards";
    }
    EXPECT_EQ(log.lines, c.lines);
  }
}

// With no tracks nothing plays and nothing is logged; a track whose source has gone ends
// the loop with a line that says so.
TEST_F(MusicPlayerTest, NoTracksOrAGoneSourceEndTheLoopQuietlyOrWithAReport) {
  Build(12345, false);
  ASSERT_FALSE(HasFatalFailure());
  w.StepSeconds(30);
  EXPECT_TRUE(log.lines.empty());
  player->PlayNext();
  w.Step();
  EXPECT_TRUE(log.lines.empty());

  w.world = std::make_unique<engine::World>(
      engine::WorldServices{&w.clock, w.assets.get(), w.prefs.get(), w.localization.get()});
  Build();
  ASSERT_FALSE(HasFatalFailure());
  w->Destroy(&player->OrderedSource()[1]->GetObject());
  w.StepSeconds(Length(Current()) + kPause + 0.1);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Music Player stopped"), std::string::npos) << log.lines[0];
  EXPECT_EQ(Playing(), nullptr);
}

}  // namespace
