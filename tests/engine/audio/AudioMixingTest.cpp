/*
 * Plays sources in a headless world and reads back the samples its null output kept, so levels,
 * timing and silence are checked on the mixed sound itself. A world step mixes 735 frames, 1/60 s
 * at 44100 Hz. Tests mostly use clips of one constant value, which makes an output sample equal to
 * that value times the gains of source, group and parent groups. Mixer state is usually set before
 * Play, because a new voice starts at its level while a later change glides. ClearMixed is called
 * where a test must look only at sound made after a change.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/Decibels.h"
#include "tests/engine/audio/AudioFixture.h"

using audio_fixture::AudioWorld;
using audio_fixture::kFramesPerStep;
using engine::AudioMixerGroup;
using engine::AudioMixerSnapshot;

namespace {

// The expected level is 0.8 * volume * 10^((groupDb + masterDb) / 20), or zero when muted or at
// the -80 dB floor. With -6.0206 dB on both group and master that is 0.8 * 0.5 * 0.5 = 0.2.
struct LevelCase {
  const char* name;
  float groupDb;   // Effects volume, set through a one-group snapshot
  float masterDb;  // masterVolume
  float volume;    // source volume
  bool mute;
  float expected;  // output level for a clip at 0.8
};

class LevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTest, ReachesTheOutputAtTheMixedLevel) {
  const LevelCase& c = GetParam();
  AudioWorld a;
  auto json = audio_fixture::TwoGroupMixer();
  // Replaces the whole volume list of the second snapshot, Quiet, so Effects is the one group it
  // sets.
  json["_snapshots"][1]["_volumes"] = {{{"_group", "Effects"}, {"_volume", c.groupDb}}};
  auto mixer = a.Mixer("Test/Mixer", json);
  ASSERT_TRUE(a.w.assets->Errors().empty());
  // A time of zero applies the snapshot at once. Together with the parameter set next, it has to
  // come before Play, or the first step could carry a glide instead of the final level.
  a.audio().TransitionTo(AudioMixerSnapshot::Of(mixer, "Quiet"), 0);
  ASSERT_TRUE(a.audio().SetFloat(*mixer, "masterVolume", c.masterDb));

  auto* s = a.Source(AudioWorld::Constant(0.8f, 44100));
  s->SetOutputAudioMixerGroup(AudioMixerGroup::Of(mixer, "Effects"));
  s->SetVolume(c.volume);
  s->SetMute(c.mute);
  s->Play();
  a.w.Step();
  ASSERT_EQ(a.FramesKept(), static_cast<size_t>(kFramesPerStep));
  // A fresh voice starts at its level: every frame of the first step carries it.
  for (size_t i : {size_t{0}, size_t{100}, a.FramesKept() - 1}) {
    EXPECT_NEAR(a.Left(i), c.expected, 1e-4f) << "frame " << i;
    // Samples are interleaved, left at 2 * i and right at 2 * i + 1. The source is not panned, so
    // both channels must be exactly equal.
    EXPECT_EQ(a.output->Mixed()[2 * i + 1], a.Left(i)) << "right channel, frame " << i;
  }
}

// A factor of one half is 20 * log10(0.5) = -6.0206 dB, and a quarter is twice that. In the case
// below -80 the group is raised by 6 dB, which must not bring a silenced master back.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelTest,
    ::testing::Values(LevelCase{"UnitGain", 0, 0, 1, false, 0.8f},
                      LevelCase{"MinusSixIsHalf", -6.0206f, 0, 1, false, 0.4f},
                      LevelCase{"MinusTwelveIsQuarter", -12.0412f, 0, 1, false, 0.2f},
                      LevelCase{"MasterStacksOnGroup", -6.0206f, -6.0206f, 1, false, 0.2f},
                      LevelCase{"SourceVolume", 0, 0, 0.25f, false, 0.2f},
                      LevelCase{"MasterAtMinus80IsSilent", 0, -80, 1, false, 0.0f},
                      LevelCase{"MasterBelowMinus80IsSilent", 6, -95, 1, false, 0.0f},
                      LevelCase{"GroupAtMinus80IsSilent", -80, 0, 1, false, 0.0f},
                      LevelCase{"Muted", 0, 0, 1, true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioMixerTest, ExposedParametersAreNamed) {
  AudioWorld a;
  auto mixer = a.Mixer("Test/Mixer", audio_fixture::TwoGroupMixer());
  // Starts at a value the mixer does not hold, so a GetFloat that returned true without writing
  // would be noticed.
  float db = 1;
  EXPECT_TRUE(a.audio().GetFloat(*mixer, "masterVolume", db));
  EXPECT_EQ(db, 0.0f);
  EXPECT_TRUE(a.audio().SetFloat(*mixer, "masterVolume", -80));
  EXPECT_TRUE(a.audio().GetFloat(*mixer, "masterVolume", db));
  EXPECT_EQ(db, -80.0f);
  // Names match by case, and a group is not a parameter by itself: Music exists, but nothing
  // exposes its volume.
  EXPECT_FALSE(a.audio().SetFloat(*mixer, "MasterVolume", 0));
  EXPECT_FALSE(a.audio().GetFloat(*mixer, "musicVolume", db));
  // Music has 0 dB of its own and takes its silence from Master. The gain is exactly zero because
  // -80 dB counts as off; the plain formula would give 0.0001.
  EXPECT_EQ(a.audio().GroupGain(AudioMixerGroup::Of(mixer, "Music")), 0.0f);
  a.audio().SetFloat(*mixer, "masterVolume", 0);
  EXPECT_EQ(a.audio().GroupGain(AudioMixerGroup::Of(mixer, "Music")), 1.0f);
}

class SnapshotTransitionTest : public ::testing::TestWithParam<float> {};

TEST_P(SnapshotTransitionTest, MovesLinearlyInDecibelsOverItsTime) {
  const float seconds = GetParam();
  AudioWorld a;
  auto mixer = a.Mixer("Test/Mixer", audio_fixture::TwoGroupMixer());
  auto music = AudioMixerGroup::Of(mixer, "Music");
  auto effects = AudioMixerGroup::Of(mixer, "Effects");
  // Three seconds outlast both transitions at the longest duration, about 2.1 s of steps, so the
  // voice cannot end while its level is being read.
  auto* s = a.Source(AudioWorld::Constant(0.5f, 44100 * 3));
  s->SetOutputAudioMixerGroup(music);
  s->Play();
  a.w.Step();
  ASSERT_EQ(a.audio().GroupVolume(music), 0.0f);

  a.audio().TransitionTo(AudioMixerSnapshot::Of(mixer, "Quiet"), seconds);
  // Three steps beyond the end show that the volume stays at its target and does not run past it.
  const int total = static_cast<int>(std::lround(seconds * 60)) + 3;
  for (int k = 1; k <= total; ++k) {
    a.w.Step();
    // The share of the transition done so far, held at 1. For 0.5 s, step 15 gives 0.5, so Music
    // is at -10 dB and Effects at -3. Moving evenly in gain instead would put Music near -5 dB
    // there.
    const float u = std::min(1.0f, k * testing_support::TestWorld::kDt / seconds);
    EXPECT_NEAR(a.audio().GroupVolume(music), -20.0f * u, 1e-3f) << "step " << k;
    EXPECT_NEAR(a.audio().GroupVolume(effects), -6.0f * u, 1e-3f) << "step " << k;
    // By the end of each mixed block the voice has glided to the group's level.
    EXPECT_NEAR(a.LastLeft(), 0.5f * engine::DecibelsToGain(-20.0f * u), 1e-4f) << "step " << k;
  }

  // And back up from wherever it is, over the same time.
  a.audio().TransitionTo(AudioMixerSnapshot::Of(mixer, "Loud"), seconds);
  // Stops partway to see the return in motion. For 0.5 s the total is 33 steps, half is 16 and u
  // is 0.533, so Music should be near -9.3 dB. Loud lists no volumes, and a group that a snapshot
  // leaves out goes to 0 dB.
  const int half = total / 2;
  a.w.StepFrames(half);
  const float u = std::min(1.0f, half * testing_support::TestWorld::kDt / seconds);
  EXPECT_NEAR(a.audio().GroupVolume(music), -20.0f + 20.0f * u, 1e-3f);
  a.w.StepFrames(total - half);
  EXPECT_EQ(a.audio().GroupVolume(music), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Durations, SnapshotTransitionTest, ::testing::Values(0.5f, 1.0f, 0.25f),
                         [](const auto& info) {
                           // Test names allow letters, digits and underscores, so 0.25 is written
                           // as 250ms to avoid the decimal point.
                           return std::to_string(static_cast<int>(info.param * 1000)) + "ms";
                         });

// What the game asks of the shipped mixer: the master parameter silences every group, and
// both snapshots exist.
TEST(AudioMixerTest, ShippedMixerHasMasterVolumeAndBothSnapshots) {
  AudioWorld a;
  auto mixer = a.w.assets->Load<engine::AudioMixer>("Audio/MainMixer");
  ASSERT_TRUE(mixer);
  for (const char* name : {"Default", "Menu"}) {
    EXPECT_TRUE(AudioMixerSnapshot::Of(mixer, name)) << name;
  }
  ASSERT_TRUE(a.audio().SetFloat(*mixer, "masterVolume", -80));
  for (const auto& g : mixer->Groups()) {
    EXPECT_EQ(a.audio().GroupGain(AudioMixerGroup::Of(mixer, g._name)), 0.0f) << g._name;
  }
  a.audio().SetFloat(*mixer, "masterVolume", 0);
  // With the parameter back at 0 dB no group may be left silent: a gain of 0.1 is -20 dB for the
  // group and its parents together.
  for (const auto& g : mixer->Groups()) {
    EXPECT_GT(a.audio().GroupGain(AudioMixerGroup::Of(mixer, g._name)), 0.1f) << g._name;
  }
}

TEST(AudioMixerTest, ZeroTimeSnapshotIsImmediateAndMissingOneChangesNothing) {
  AudioWorld a;
  auto mixer = a.Mixer("Test/Mixer", audio_fixture::TwoGroupMixer());
  auto music = AudioMixerGroup::Of(mixer, "Music");
  a.audio().TransitionTo(AudioMixerSnapshot::Of(mixer, "Quiet"), 0);
  // Read before any step, so the change must happen inside the call itself.
  EXPECT_EQ(a.audio().GroupVolume(music), -20.0f);
  a.audio().TransitionTo(AudioMixerSnapshot::Of(mixer, "Nowhere"), 0);
  a.audio().TransitionTo(AudioMixerSnapshot(), 0);
  // The step gives a transition wrongly started by the two missing snapshots a chance to show.
  a.w.Step();
  EXPECT_EQ(a.audio().GroupVolume(music), -20.0f);
}

TEST(AudioSourceTest, LoopingSourceStartsOverAtTheEnd) {
  AudioWorld a;
  std::vector<float> ramp(4410);  // 0.1 s, a different value on every frame
  // Dividing by a power of two keeps the values exact in a float, so the output can be compared
  // for equality. The highest, 4409 / 8192, stays below full scale.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 8192.0f;
  auto* s = a.Source(engine::AudioClip::FromSamples("Ramp", ramp), true);
  s->Play();
  // About 21 steps, or 15435 frames: three full passes of 4410 and half of a fourth, which leaves
  // the play position near 0.05 s.
  a.w.StepSeconds(0.35);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_GE(s->Time(), 0.0f);
  EXPECT_LT(s->Time(), 0.1f);
  const size_t n = a.FramesKept();
  ASSERT_GT(n, 3 * ramp.size());
  // The stride of 997 shares no factor with 4410, so the frames looked at fall on different places
  // of the ramp in each pass.
  for (size_t i = 0; i < n; i += 997) EXPECT_EQ(a.Left(i), ramp[i % ramp.size()]) << i;
  EXPECT_NEAR(s->Time(), static_cast<float>(n % ramp.size()) / 44100.0f, 1e-6f);

  // Loop switched off: it plays to the end of the current pass and stops.
  s->SetLoop(false);
  // Longer than a whole pass of 0.1 s, so the clip ends wherever in the pass the loop was switched
  // off.
  a.w.StepSeconds(0.12);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(a.LastLeft(), 0.0f);
}

// SilencerName uses these values as indexes into its list of names, so a new way must be added at
// the same place in both.
enum class Silencer { Stop, DestroySource, DestroyObject, DeactivateObject, DisableSource };

class SilenceTest : public ::testing::TestWithParam<Silencer> {};

TEST_P(SilenceTest, SourceGoesSilentAtOnce) {
  AudioWorld a;
  // A looping clip cannot run out, so silence later on must come from the silencer.
  auto* s = a.Source(AudioWorld::Constant(0.5f, 44100), true);
  s->Play();
  a.w.StepFrames(3);
  ASSERT_EQ(a.LastLeft(), 0.5f);
  // Taken before the source may be destroyed. Afterwards the raw pointer must not be used, while
  // the reference tests false once its source is gone.
  engine::Ref<engine::AudioSource> ref(s);
  switch (GetParam()) {
    case Silencer::Stop:
      s->Stop();
      break;
    case Silencer::DestroySource:
      a.w->Destroy(s);
      break;
    case Silencer::DestroyObject:
      a.w->Destroy(&s->GetObject());
      break;
    case Silencer::DeactivateObject:
      s->GetObject().SetActive(false);
      break;
    case Silencer::DisableSource:
      s->SetEnabled(false);
      break;
  }
  a.output->ClearMixed();
  a.w.StepFrames(2);
  ASSERT_EQ(a.FramesKept(), 2u * kFramesPerStep);
  // Silence is exact from the first frame on, so stopping has no fade-out, unlike a change of
  // volume.
  for (size_t i = 0; i < a.FramesKept(); ++i) ASSERT_EQ(a.Left(i), 0.0f) << "frame " << i;
  if (ref) {
    EXPECT_FALSE(ref->IsPlaying());
  }
  EXPECT_EQ(a.audio().PlayingVoices(), 0);
}

std::string SilencerName(const ::testing::TestParamInfo<Silencer>& info) {
  constexpr const char* kNames[] = {"Stop", "DestroySource", "DestroyObject", "DeactivateObject",
                                    "DisableSource"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, SilenceTest,
                         ::testing::Values(Silencer::Stop, Silencer::DestroySource,
                                           Silencer::DestroyObject, Silencer::DeactivateObject,
                                           Silencer::DisableSource),
                         SilencerName);

// The lengths sit around a step boundary: one frame, exactly a step, a step and one frame, then
// longer clips that do and do not fill their last step.
struct FinishCase {
  int frames;
  bool mixed;  // the null output really mixes only when asked to keep the sound
};

class FinishTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishTest, NullOutputFinishesAfterTheClipsFrames) {
  const auto [frames, mixed] = GetParam();
  AudioWorld a;
  // Keeping zero frames makes the output drop its sound, and the sources must still advance and
  // finish on the same steps.
  if (!mixed) a.output->KeepMixed(0);
  auto* s = a.Source(AudioWorld::Constant(0.25f, frames));
  auto* loop = a.Source(AudioWorld::Constant(0.25f, frames), true);
  s->Play();
  loop->Play();
  // Rounds up to whole steps: 736 frames need 2, 22050 need exactly 30, 22491 need 31. The source
  // must still play after all steps but the last, so for a clip of one step or less the loop below
  // does not run.
  const int steps = (frames + kFramesPerStep - 1) / kFramesPerStep;
  for (int k = 1; k < steps; ++k) {
    a.w.Step();
    ASSERT_TRUE(s->IsPlaying()) << "step " << k << " of " << steps;
    EXPECT_NEAR(s->Time(), static_cast<float>(k * kFramesPerStep) / 44100.0f, 1e-6f);
  }
  a.w.Step();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->Time(), 0.0f);
  EXPECT_TRUE(loop->IsPlaying());
  // The loop wraps within a step and keeps the remainder. For 736 frames, two steps are 1470, so
  // it stands at frame 734; for 22491 it is 22785 - 22491 = 294.
  EXPECT_NEAR(loop->Time(), static_cast<float>((steps * kFramesPerStep) % frames) / 44100.0f,
              1e-6f);
  EXPECT_EQ(a.audio().PlayingVoices(), 1);
  EXPECT_EQ(a.output->FramesMixed(), static_cast<int64_t>(steps) * kFramesPerStep);
  if (mixed) {
    // Exactly the clip's frames carry the one-shot; the loop adds its level throughout.
    size_t both = 0;
    // Both sources at 0.25 add up to exactly 0.5 and the loop alone gives 0.25, so counting the
    // frames at 0.5 measures the one-shot to the frame.
    for (size_t i = 0; i < a.FramesKept(); ++i) both += a.Left(i) == 0.5f ? 1 : 0;
    EXPECT_EQ(both, static_cast<size_t>(frames));
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, FinishTest,
                         ::testing::Values(FinishCase{1, true}, FinishCase{kFramesPerStep, true},
                                           FinishCase{kFramesPerStep + 1, true},
                                           FinishCase{22050, true}, FinishCase{22491, true},
                                           FinishCase{1, false}, FinishCase{kFramesPerStep, false},
                                           FinishCase{kFramesPerStep + 1, false},
                                           FinishCase{22491, false}),
                         [](const auto& info) {
                           return std::to_string(info.param.frames) + "Frames" +
                                  (info.param.mixed ? "Kept" : "Dropped");
                         });

// A sound started while the output keeps nothing gets no samples made; once the output
// keeps its mix, that sound plays on in silence to its end and a new one is heard.
TEST(AudioSourceTest, ASoundStartedWhileNobodyListensStaysSilentWhenListenedTo) {
  AudioWorld a;
  a.output->KeepMixed(0);
  EXPECT_FALSE(a.output->Audible());
  // Ten steps long, so it is still running when the output begins to keep sound after the first
  // step.
  auto* early = a.Source(AudioWorld::Constant(0.25f, 10 * kFramesPerStep));
  early->Play();
  a.w.Step();
  a.output->KeepMixed(44100);
  EXPECT_TRUE(a.output->Audible());
  auto* late = a.Source(AudioWorld::Constant(0.5f, 10 * kFramesPerStep));
  late->Play();
  a.w.Step();
  a.w.Step();
  EXPECT_TRUE(early->IsPlaying()) << "it keeps its length";
  ASSERT_GT(a.FramesKept(), 0u);
  size_t full = 0;
  for (size_t i = 0; i < a.FramesKept(); ++i) {
    // If the early sound were mixed in, frames would reach 0.25 + 0.5 = 0.75.
    EXPECT_LE(a.Left(i), 0.5f) << "frame " << i << ": only the late sound";
    full += a.Left(i) == 0.5f ? 1 : 0;
  }
  EXPECT_GT(full, 0u);
  // The early sound has used three of its ten steps by now, so ten more are sure to pass its end.
  a.w.StepFrames(10);
  EXPECT_FALSE(early->IsPlaying()) << "and ends when its length is up";
}

TEST(AudioSourceTest, PlayRestartsAndInactiveSourcesStayQuiet) {
  AudioWorld a;
  auto* s = a.Source(AudioWorld::Constant(0.5f, 4 * kFramesPerStep));
  s->Play();
  a.w.StepFrames(3);
  s->Play();  // from the start again
  // Six steps have passed in total, more than the clip's four, so it can still be playing only if
  // the second Play went back to the start. The next step is the fourth since then and ends it.
  a.w.StepFrames(3);
  EXPECT_TRUE(s->IsPlaying());
  a.w.Step();
  EXPECT_FALSE(s->IsPlaying());

  auto* idle = a.Source(AudioWorld::Constant(0.5f, 44100));
  idle->GetObject().SetActive(false);
  // Play on an inactive object is dropped, not put off, and so is Play without a clip: neither
  // source counts as playing right after the call.
  idle->Play();
  EXPECT_FALSE(idle->IsPlaying());
  auto* empty = a.Source(nullptr);
  empty->Play();
  EXPECT_FALSE(empty->IsPlaying());
  a.output->ClearMixed();
  a.w.Step();
  EXPECT_EQ(a.LastLeft(), 0.0f);
}

TEST(AudioSourceTest, VolumeChangesGlideWithoutAStep) {
  AudioWorld a;
  auto* s = a.Source(AudioWorld::Constant(0.8f, 44100), true);
  s->Play();
  a.w.Step();
  a.output->ClearMixed();
  // The level has to go from 0.8 to 0.8 * 0.5 = 0.4. The drop of 0.4 is spread over RampFrames,
  // which sets the largest fall allowed between two frames below; without the glide it would come
  // in one frame and be heard as a click.
  s->SetVolume(0.5f);
  a.w.Step();
  // Falls over the glide, never jumps, and holds the new level after it.
  for (size_t i = 1; i < a.FramesKept(); ++i) {
    ASSERT_LE(a.Left(i), a.Left(i - 1)) << i;
    ASSERT_LT(a.Left(i - 1) - a.Left(i), 0.4f / engine::SoftwareMixer::RampFrames + 1e-6f) << i;
  }
  EXPECT_NEAR(a.Left(engine::SoftwareMixer::RampFrames), 0.4f, 1e-6f);
  EXPECT_NEAR(a.LastLeft(), 0.4f, 1e-6f);
}

TEST(AudioSourceTest, LoadsFromContentAndPlaysOnAwake) {
  AudioWorld a;
  a.w.assets->AddSource("Test/Beep", nlohmann::json::parse(R"({"type": "AudioClip", "fields": {
    "_name": "Beep", "_file": "", "_layers": [{"_wave": "Square", "_start": 0, "_duration": 0.1,
      "_frequency": 441, "_endFrequency": 441, "_gain": 0.5,
      "_envelope": {"_attack": 0, "_decay": 0, "_sustain": 1, "_release": 0}, "_notes": []}]}})"));
  // The speaker's template refers to this mixer and to the clip by path, so both sources must be
  // in the store before the template is loaded.
  a.Mixer("Test/Mixer", audio_fixture::TwoGroupMixer());
  a.w.assets->AddSource("Test/Speaker", nlohmann::json::parse(R"({"type": "Template", "fields": {
    "root": {"name": "Speaker", "components": [{"type": "AudioSource", "fields": {
      "_clip": "Test/Beep", "_outputAudioMixerGroup": {"_mixer": "Test/Mixer", "_group": "Music"},
      "_loop": false, "_volume": 1, "_mute": false, "_playOnAwake": true}}]}}})"));
  auto templ = a.w.assets->Load<engine::Template>("Test/Speaker");
  ASSERT_TRUE(templ);
  engine::Object* obj = a.w->Instantiate(*templ);
  ASSERT_TRUE(obj);
  ASSERT_TRUE(a.w.assets->Errors().empty()) << a.w.assets->Errors()[0].ToString();
  auto* s = obj->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->OutputAudioMixerGroup().Name(), "Music");
  // Nothing here calls Play: the source has started by the time Instantiate returns, before the
  // first step.
  EXPECT_TRUE(s->IsPlaying());
  a.w.Step();
  EXPECT_NEAR(std::abs(a.LastLeft()), 0.5f, 1e-6f);  // a square wave at full sustain
  // The clip's 0.1 s is 4410 frames, exactly six steps, so seven steps in all take it past its
  // end.
  a.w.StepFrames(6);
  EXPECT_FALSE(s->IsPlaying());
}

}  // namespace
