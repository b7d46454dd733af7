/*
 * Runs the audio manager against generated clips and shipped assets, checking how it limits copies
 * of a clip, ends playbacks, glides between mixer snapshots, follows the sound setting and reports
 * bad data. A test usually starts from the valid ManagerFields, changes what it needs, and places
 * the manager through SoundWorld; then it steps the world and reads counts, sources or group
 * volumes. Clips and edited fields must be in place before the manager is made. The last test
 * covers a component that plays a random clip through the manager. LogCapture collects the log
 * output while each case runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/services/PlayRandomSound.h"
#include "tests/game/services/SoundFixture.h"

using engine::AudioMixerGroup;
using engine::AudioSource;
using game::AudioManager;
using game::AudioMixerSnapshotType;
using nlohmann::json;
using sound_fixture::ManagerFields;
using sound_fixture::SoundWorld;

namespace {

// Play asks CanPlay for admission and End calls ForgetAudioClip. No sound is started, so the
// counting is tested apart from real playback.
enum class Op { Play, End };
struct Step {
  Op op;
  char clip;      // 'A', 'a' (another clip named like A), 'B'
  bool admitted;  // for Play
};

struct LimitCase {
  const char* name;
  json limits;  // entries name clips by path
  int defaultLimit;
  std::vector<Step> steps;
};

// Replays each list of steps against a fresh manager and against a simple count kept here, so
// admission and the reported number of copies are checked after every step.
TEST(AudioManagerTest, ClipLimitsAdmitAndCountCopies) {
  const auto limit = [](const char* path, int n) {
    return json{{"AudioClip", path}, {"Limit", n}};
  };
  // With limit 2 the count runs 1, 2, 2, 1, 2, 2: the refused third copy adds nothing and End
  // frees one place. With limit 0 the first request passes because the clip has no count yet;
  // after End the count is 0, which is still not below the limit, so later requests are refused.
  const LimitCase cases[] = {
      {"limit 2: a third copy waits for one to end",
       {limit("Clips/A", 2)},
       9,
       {{Op::Play, 'A', true},
        {Op::Play, 'A', true},
        {Op::Play, 'A', false},
        {Op::End, 'A', false},
        {Op::Play, 'A', true},
        {Op::Play, 'A', false}}},
      {"limit 0 admits only the very first playback",
       {limit("Clips/A", 0)},
       9,
       {{Op::Play, 'A', true},
        {Op::Play, 'A', false},
        {Op::End, 'A', false},
        {Op::Play, 'A', false},
        {Op::End, 'A', false},
        {Op::Play, 'A', false}}},
      {"same-named clips share the entry but are counted apart",
       {limit("Clips/Another A", 1)},
       9,
       {{Op::Play, 'A', true},
        {Op::Play, 'A', false},
        {Op::Play, 'a', true},
        {Op::Play, 'a', false},
        {Op::End, 'A', false},
        {Op::Play, 'a', false},
        {Op::Play, 'A', true}}},
      {"the first matching entry wins",
       {limit("Clips/A", 1), limit("Clips/A", 3)},
       9,
       {{Op::Play, 'A', true}, {Op::Play, 'A', false}}},
      {"clips without an entry take the default",
       {limit("Clips/A", 1)},
       2,
       {{Op::Play, 'B', true}, {Op::Play, 'B', true}, {Op::Play, 'B', false}}},
      {"ending more copies than sound never goes below zero",
       {limit("Clips/A", 1)},
       9,
       {{Op::End, 'A', false},
        {Op::Play, 'A', true},
        {Op::End, 'A', false},
        {Op::End, 'A', false},
        {Op::Play, 'A', true},
        {Op::Play, 'A', false}}},
  };
  // A new SoundWorld for each case keeps counts from one case out of the next.
  for (const LimitCase& c : cases) {
    testing_support::LogCapture quiet;
    SoundWorld s;
    auto a = s.Clip("Clips/A", "Tap", 0.1f);
    // This clip has its own path but the same name, "Tap", as the first one. That is why a limit
    // entry for either applies to both, while their copies are counted separately.
    auto another = s.Clip("Clips/Another A", "Tap", 0.1f);
    auto b = s.Clip("Clips/B", "Pop", 0.1f);
    json fields = ManagerFields();
    fields["_audioClipLimits"] = c.limits;
    fields["_defaultSoundsLimit"] = c.defaultLimit;
    AudioManager* m = s.Manager(fields);
    ASSERT_TRUE(m) << c.name;
    // The streamed message is evaluated only when the assertion fails, so Errors()[0] is not read
    // from an empty list.
    ASSERT_TRUE(s.w.assets->Errors().empty()) << s.w.assets->Errors()[0].ToString();
    // Indexed by the step's letter; 128 entries cover ASCII, and the unsigned char cast keeps the
    // index from being negative.
    int counted[128] = {};  // by clip letter
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      const auto& clip = step.clip == 'A' ? a : step.clip == 'a' ? another : b;
      if (step.op == Op::End) {
        m->ForgetAudioClip(clip);
        // The expected count stops at zero, as the manager's must. Otherwise surplus End steps
        // would leave room for extra copies later.
        if (counted[static_cast<unsigned char>(step.clip)] > 0)
          --counted[static_cast<unsigned char>(step.clip)];
      } else {
        // CanPlay is more than a query: an admitted call also takes a place in the count. Call it
        // once per playback, since a second call would use up another place.
        EXPECT_EQ(m->CanPlay(clip), step.admitted) << c.name << ", step " << i;
        if (step.admitted) ++counted[static_cast<unsigned char>(step.clip)];
      }
      // A negative result means the clip has no count yet, for example when a case opens with End,
      // so there is nothing to compare.
      if (m->CurrentlyPlaying(clip) >= 0) {
        EXPECT_EQ(m->CurrentlyPlaying(clip), counted[static_cast<unsigned char>(step.clip)])
            << c.name << ", step " << i;
      }
    }
  }
}

// The source is removed after the clip's length of wall-clock time, whatever the game's
// clock does, and the count drops even when the carrier went first.
TEST(AudioManagerTest, PlaybackEndsOnWallClockTimeAndFreesItsCount) {
  testing_support::LogCapture quiet;
  SoundWorld s;
  auto clip = s.Clip("Clips/Half", "Half", 0.5f);
  json fields = ManagerFields();
  fields["_audioClipLimits"] = {{{"AudioClip", "Clips/Half"}, {"Limit", 2}}};
  AudioManager* m = s.Manager(fields);
  ASSERT_TRUE(m);
  s.w.Step();
  // A scale of 0 stops the game clock while StepSeconds still advances the wall clock, so an
  // ending seen below can only come from wall-clock time.
  s.w->GetTime().SetTimeScale(0);  // paused

  engine::Object* bottle = s.w->CreateObject("Bottle");
  engine::Object* tape = s.w->CreateObject("Tape");
  const auto group =
      AudioMixerGroup::Of(s.w.assets->Load<engine::AudioMixer>("Audio/MainMixer"), "Effects");
  // The limit is 2 across all objects, not per object: one copy on each carrier fills it, and the
  // bottle's second request adds no source.
  m->Play(bottle, clip, group);
  m->Play(tape, clip, group);
  m->Play(bottle, clip, group);  // over the limit
  ASSERT_EQ(bottle->GetComponents<AudioSource>().size(), 1u);
  AudioSource* source = bottle->GetComponent<AudioSource>();
  EXPECT_EQ(source->OutputAudioMixerGroup(), group);
  EXPECT_FALSE(source->Loop());
  s.w.Step();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(m->CurrentlyPlaying(clip), 2);
  // Destroying the carrier does not free its place early; the count is still 2 at the next check
  // and drops when the clip's length has passed.
  s.w->Destroy(tape);

  // About 0.4 s is short of the 0.5 s clip, and the further 0.15 s brings the total past it. The
  // source pointer must not be used after that, because its component has been removed.
  s.w.StepSeconds(0.4);
  EXPECT_EQ(bottle->GetComponents<AudioSource>().size(), 1u) << "still sounding";
  EXPECT_EQ(m->CurrentlyPlaying(clip), 2);
  s.w.StepSeconds(0.15);
  EXPECT_TRUE(bottle->GetComponents<AudioSource>().empty()) << "removed though the game is paused";
  EXPECT_EQ(m->CurrentlyPlaying(clip), 0) << "the destroyed tape's copy ended too";
  // A peak above the threshold shows that samples really reached the mix, not just that a source
  // claimed to be playing.
  EXPECT_GT(s.MixedPeak(), 0.1f);
}

TEST(AudioManagerTest, NothingToPlayAddsNoSource) {
  testing_support::LogCapture quiet;
  SoundWorld s;
  auto clip = s.Clip("Clips/A", "A", 0.1f);
  s.w.assets->AddSource(
      "Profiles/Empty",
      game_testing::Asset("SoundProfile", {{"_audioClips", json::array()},
                                           {"_audioMixerGroup", sound_fixture::Group("UI")}}));
  auto empty = s.w.assets->Load<game::SoundProfile>("Profiles/Empty");
  AudioManager* m = s.Manager();
  ASSERT_TRUE(m && empty);
  engine::Object* target = s.w->CreateObject("Target");
  // The cast picks the profile overload, which a bare nullptr could leave ambiguous.
  m->Play(target, static_cast<const game::SoundProfile*>(nullptr));
  m->Play(target, empty.get());
  m->Play(target, {}, AudioMixerGroup());
  m->Play(nullptr, clip, AudioMixerGroup());
  EXPECT_TRUE(target->GetComponents<AudioSource>().empty());
  // The result -1, unlike 0, says the clip was never counted, so the request with no object was
  // turned away before it could take a place.
  EXPECT_EQ(m->CurrentlyPlaying(clip), -1) << "a playback on no object is not counted";
}

// Types are flags: Menu is added to Default, and Resume takes it away again. Repeating a request
// must leave both the flags and the final volume as they were.
TEST(AudioManagerTest, SnapshotFlagsFollowTheSettingsWindow) {
  // This local Step hides the one used by the clip limit test.
  struct Step {
    AudioMixerSnapshotType request;
    AudioMixerSnapshotType after;
    float effectsDb;  // the shipped mixer's Effects group once the glide is over
  };
  const Step steps[] = {
      {AudioMixerSnapshotType::Menu, AudioMixerSnapshotType::Default | AudioMixerSnapshotType::Menu,
       -12},
      {AudioMixerSnapshotType::Menu, AudioMixerSnapshotType::Default | AudioMixerSnapshotType::Menu,
       -12},
      {AudioMixerSnapshotType::Resume, AudioMixerSnapshotType::Default, 0},
      {AudioMixerSnapshotType::Resume, AudioMixerSnapshotType::Default, 0},
      {AudioMixerSnapshotType::Menu, AudioMixerSnapshotType::Default | AudioMixerSnapshotType::Menu,
       -12},
  };
  testing_support::LogCapture quiet;
  SoundWorld s;
  AudioManager* m = s.Manager();
  ASSERT_TRUE(m);
  auto& audio = s.w->System<engine::AudioSystem>();
  const auto effects =
      AudioMixerGroup::Of(s.w.assets->Load<engine::AudioMixer>("Audio/MainMixer"), "Effects");
  EXPECT_EQ(m->CurrentType(), AudioMixerSnapshotType::Default);
  for (size_t i = 0; i < std::size(steps); ++i) {
    m->SetState(steps[i].request);
    EXPECT_EQ(m->CurrentType(), steps[i].after) << "step " << i;
    s.w.StepSeconds(0.25);
    // Only the first step is sampled midway, where the glide starts from a known 0 dB. Half of the
    // way to -12 dB is about -6, so the bounds -3 and -9 leave room for frame timing.
    if (i == 0) {
      EXPECT_LT(audio.GroupVolume(effects), -3) << "half way through the glide";
      EXPECT_GT(audio.GroupVolume(effects), -9) << "half way through the glide";
    }
    // Together with the earlier 0.25 s this makes 0.55 s, by which time the glide must have
    // finished.
    s.w.StepSeconds(0.3);
    EXPECT_NEAR(audio.GroupVolume(effects), steps[i].effectsDb, 1e-3f) << "step " << i;
  }
  // A second close during the glide back must not start the glide again.
  m->Resume();
  s.w.StepSeconds(0.25);
  m->Resume();
  // Now 0.55 s have passed since the first Resume but only 0.3 s since the second. A restarted
  // glide would still be short of 0 dB.
  s.w.StepSeconds(0.3);
  EXPECT_NEAR(audio.GroupVolume(effects), 0.0f, 1e-3f);
  // None names no state to switch to, so it is rejected with an exception instead of being
  // ignored.
  EXPECT_THROW(m->SetState(AudioMixerSnapshotType::None), std::invalid_argument);
}

TEST(AudioManagerTest, AnEntryWithoutItsSnapshotChangesNothing) {
  testing_support::LogCapture quiet;
  SoundWorld s;
  json fields = ManagerFields();
  // Entry 1 is the Menu entry. It stays in the list but has no mixer, so the request finds an
  // entry with nothing to apply.
  fields["_snapshots"][1]["Snapshot"] = {{"_mixer", nullptr}, {"_snapshot", ""}};
  AudioManager* m = s.Manager(fields);
  ASSERT_TRUE(m);
  const auto effects =
      AudioMixerGroup::Of(s.w.assets->Load<engine::AudioMixer>("Audio/MainMixer"), "Effects");
  m->SetState(AudioMixerSnapshotType::Menu);
  // The wait is longer than a whole glide, so a change of volume would have shown by now.
  s.w.StepSeconds(0.6);
  EXPECT_EQ(m->CurrentType(), AudioMixerSnapshotType::Default);
  EXPECT_EQ(s.w->System<engine::AudioSystem>().GroupVolume(effects), 0.0f);
  m->Resume();
  EXPECT_EQ(m->CurrentType(), AudioMixerSnapshotType::Default);
}

TEST(AudioManagerTest, TheSoundSettingDrivesMasterVolumeAndMutableSources) {
  testing_support::LogCapture quiet;
  SoundWorld s;
  // Set before the manager exists, so the manager has to read the stored value when it starts and
  // cannot rely on a change event.
  s.prefs->SetSoundEnabled(false);  // saved from an earlier run
  engine::Object* root =
      s.Place("Test/Scene", {{"name", "Audio Manager"},
                             {"id", "manager"},
                             {"components",
                              {{{"type", "AudioManager"},
                                {"fields",
                                 [] {
                                   // The lambda lets an edited copy of the default fields be made
                                   // inside the initializer. The id "ambience" refers to the child
                                   // node placed below the manager.
                                   json f = ManagerFields();
                                   f["_mutableSources"] = {"ambience"};
                                   return f;
                                 }()}}}},
                             {"children", {sound_fixture::AmbienceNode("Audio/MusicLoopA")}}});
  ASSERT_TRUE(root);
  ASSERT_TRUE(s.w.assets->Errors().empty()) << s.w.assets->Errors()[0].ToString();
  auto* ambience = root->GetTransform().Find("Ambience")->GetObject().GetComponent<AudioSource>();
  auto mixer = s.w.assets->Load<engine::AudioMixer>("Audio/MainMixer");
  auto& audio = s.w->System<engine::AudioSystem>();
  // Starts at a value that neither setting produces, so a read that left it untouched would not
  // pass.
  float db = 1;
  s.w.Step();
  ASSERT_TRUE(audio.GetFloat(*mixer, "masterVolume", db));
  EXPECT_EQ(db, -80.0f);
  EXPECT_TRUE(ambience->Mute());

  // The setting is off at this point, so every pass is a real change. No step follows it, which
  // means volume and mute must change within the call itself.
  for (bool on : {true, false, true}) {
    s.prefs->SetSoundEnabled(on);
    ASSERT_TRUE(audio.GetFloat(*mixer, "masterVolume", db));
    EXPECT_EQ(db, on ? 0.0f : -80.0f);
    EXPECT_EQ(ambience->Mute(), !on);
  }
  s.w->Destroy(root);
  s.w.Step();
  EXPECT_TRUE(s.prefs->SoundEnabledChanged.Empty()) << "the manager stopped listening";
  // A change after the manager is destroyed must reach no listener that belonged to it.
  s.prefs->SetSoundEnabled(false);
}

// The shipped template in a scene: its background sources wait for the boot loading screen;
// profiles play on the object that asks for them.
TEST(AudioManagerTest, ShippedTemplatePlaysOnceLoadingIsComplete) {
  testing_support::LogCapture quiet;
  SoundWorld s;
  engine::Object* root =
      s.Place("Test/Scene",
              {{"name", "Services"},
               {"children",
                {{{"template", "Templates/Core/Audio Manager"},
                  {"id", "audio"},
                  {"children", {sound_fixture::AmbienceNode("Audio/MusicLoopB")}},
                  {"overrides", {{"#AudioManager", {{"_playableSources", {"ambience"}}}}}}}}}});
  ASSERT_TRUE(root);
  ASSERT_TRUE(s.w.assets->Errors().empty()) << s.w.assets->Errors()[0].ToString();
  AudioManager* m = AudioManager::Instance();
  ASSERT_TRUE(m);
  auto* ambience =
      root->GetTransform().Find("Audio Manager/Ambience")->GetObject().GetComponent<AudioSource>();
  ASSERT_TRUE(ambience);

  // Stepping several frames before loading is marked complete shows that the source waits for that
  // flag and not just for its first frame.
  s.w.StepFrames(10);
  EXPECT_FALSE(ambience->IsPlaying()) << "the loading screen is still up";
  game::StaticPrefs::SetLoadingComplete(true);
  s.w.Step();
  EXPECT_TRUE(ambience->IsPlaying());
  EXPECT_EQ(s.w->System<engine::AudioSystem>().PlayingVoices(), 1);

  engine::Object* bottle = s.w->CreateObject("Bottle");
  auto tied = s.w.assets->Load<game::SoundProfile>("Sounds/Profiles/Tape Tied");
  ASSERT_TRUE(tied);
  m->Play(bottle, tied.get());
  AudioSource* tie = bottle->GetComponent<AudioSource>();
  ASSERT_TRUE(tie);
  s.w.Step();
  EXPECT_TRUE(tie->IsPlaying());
  EXPECT_EQ(s.w->System<engine::AudioSystem>().PlayingVoices(), 2);
  EXPECT_EQ(tie->OutputAudioMixerGroup().Name(), "Effects");
  // The length is read before stepping, while the source still exists. Once the clip and the 0.05
  // s margin have passed, the component is gone and the pointer may not be used.
  s.w.StepSeconds(tie->Clip()->Length() + 0.05);
  EXPECT_EQ(bottle->GetComponent<AudioSource>(), nullptr);
  EXPECT_TRUE(ambience->IsPlaying()) << "background sources are never removed";
}

// Each case breaks one thing in otherwise valid fields and expects the first load error to name
// the right file and field.
TEST(AudioManagerTest, FaultsThatWouldFailInPlayAreReportedOnLoad) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*edit)(json&);
    const char* pointer;
  };
  const Case cases[] = {
      {"no mixer", [](json& f) { f["_masterMixer"] = nullptr; }, "_masterMixer"},
      {"no menu snapshot entry", [](json& f) { f["_snapshots"].erase(1); }, "_snapshots"},
      {"no default snapshot entry", [](json& f) { f["_snapshots"].erase(0); }, "_snapshots"},
      {"a limit without its clip",
       [](json& f) {
         f["_audioClipLimits"] = {{{"AudioClip", nullptr}, {"Limit", 2}}};
       },
       "_audioClipLimits/0/AudioClip"},
      {"a negative glide", [](json& f) { f["_snapshotTransitionDuration"] = -1; },
       "_snapshotTransitionDuration"},
  };
  for (const Case& c : cases) {
    testing_support::LogCapture quiet;
    SoundWorld s;
    json fields = ManagerFields();
    c.edit(fields);
    s.Manager(fields);
    ASSERT_FALSE(s.w.assets->Errors().empty()) << c.name;
    const auto& e = s.w.assets->Errors()[0];
    EXPECT_EQ(e.file, s.w.assets->FileName("Test/Audio Manager")) << c.name;
    // Only part of the path is matched, so the error may point at the field from any enclosing
    // position in the asset.
    EXPECT_NE(e.pointer.find(c.pointer), std::string::npos) << c.name << ": " << e.ToString();
  }
}

}  // namespace

namespace {

TEST(PlayRandomSoundTest, PlaysOneOfItsClipsOnItsOwnObject) {
  testing_support::LogCapture quiet;
  SoundWorld s;
  s.Clip("Clips/A", "A", 0.2f);
  s.Clip("Clips/B", "B", 0.2f);
  const json player = {{"type", "PlayRandomSound"},
                       {"fields",
                        {{"_identifier", "crowd"},
                         {"_audioClips", {"Clips/A", "Clips/B"}},
                         {"_audioMixerGroup", sound_fixture::Group("Effects")}}}};
  engine::Object* crowd = s.Place("Test/Crowd", {{"name", "Crowd"}, {"components", {player}}});
  ASSERT_TRUE(crowd);
  auto* random = crowd->GetComponent<game::PlayRandomSound>();
  // With no manager the call must do nothing. The same component works once a manager exists, so
  // it cannot have settled the matter at creation.
  random->PlayRandom();
  EXPECT_TRUE(crowd->GetComponents<AudioSource>().empty()) << "no manager in the scene yet";

  ASSERT_TRUE(s.Manager());
  std::vector<std::string> heard;
  // If both clips are equally likely, 40 draws miss one of them with a chance of 2 in 2^40, so the
  // two checks at the end do not fail by bad luck in practice.
  for (int i = 0; i < 40; ++i) {
    random->PlayRandom();
    auto sources = crowd->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0]->OutputAudioMixerGroup().Name(), "Effects");
    heard.push_back(sources[0]->Clip()->Name());
    // Waiting 0.25 s outlasts the 0.2 s clips, so the previous source is gone and the next round
    // again finds exactly one.
    s.w.StepSeconds(0.25);
  }
  EXPECT_NE(std::find(heard.begin(), heard.end(), "A"), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "B"), heard.end());
}

}  // namespace
