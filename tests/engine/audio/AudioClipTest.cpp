/*
 * Loads audio clips and mixers from JSON records and WAV files, then checks their samples, lengths
 * and reported errors. Layer and ClipDoc build a record in memory, AddSource registers it under a
 * path, Load reads it, and the store's Errors list tells what was wrong with it. Samples are mono
 * at 44100 per second, so times turn into indices by that factor. Clips built from layers use the
 * default content root, while the WAV tests write their files into a temporary one. The last two
 * tests cover mixers and references to their groups and snapshots.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/SynthLayer.h"
#include "engine/data/AssetStore.h"
#include "engine/data/JsonFields.h"
#include "tests/support/TestWorld.h"

using engine::AudioClip;
using nlohmann::json;

namespace {

// The envelope is flat, with full sustain and no attack, decay or release, so a sample's level
// depends on the wave and the gain of 0.5 alone. Pitch comes either from f0 and f1 or from the
// notes; callers that pass notes set both frequencies to 0.
json Layer(std::string wave, float duration, float f0, float f1, json notes = json::array()) {
  return {{"_wave", std::move(wave)},
          {"_start", 0},
          {"_duration", duration},
          {"_frequency", f0},
          {"_endFrequency", f1},
          {"_gain", 0.5},
          {"_envelope", {{"_attack", 0}, {"_decay", 0}, {"_sustain", 1}, {"_release", 0}}},
          {"_notes", std::move(notes)}};
}

// A valid record has either layers or a file. With the default empty file the layers must not be
// empty, and a file goes with an empty array.
json ClipDoc(json layers, std::string file = "") {
  return {
      {"type", "AudioClip"},
      {"fields", {{"_name", "Test"}, {"_file", std::move(file)}, {"_layers", std::move(layers)}}}};
}

// Zero counts as positive, so {0.5, -0.5, 0, 1} gives 2. The range excludes `to`, which may be at
// most s.size(), and a change between from - 1 and from is not counted.
int SignChanges(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
  return n;
}

// Every shipped clip loads, has the length its recipe gives, and is not silent.
TEST(AudioClipTest, ShippedClipsHaveTheirLengthsAndSound) {
  struct Case {
    const char* path;
    float seconds;
  };
  const Case cases[] = {
      {"Audio/Click", 0.035f},    {"Audio/Pop", 0.09f},       {"Audio/Whoosh", 0.45f},
      {"Audio/Squeeze", 0.2f},    {"Audio/Tie", 0.14f},       {"Audio/TakeOff", 0.6f},
      {"Audio/WinChime", 1.06f},  {"Audio/LoseThud", 0.45f},  {"Audio/Coin", 0.32f},
      {"Audio/MusicLoopA", 4.0f}, {"Audio/MusicLoopB", 4.8f},
  };
  testing_support::LogCapture quiet;
  engine::AssetStore assets(engine::AssetStore::DefaultRoot());
  for (const Case& c : cases) {
    auto clip = assets.Load<AudioClip>(c.path);
    ASSERT_TRUE(clip) << c.path;
    // The tolerance is one sample period, which leaves room for rounding a length to whole
    // samples.
    EXPECT_NEAR(clip->Length(), c.seconds, 1.0f / 44100) << c.path;
    const auto& s = clip->Samples();
    ASSERT_EQ(static_cast<int64_t>(s.size()), clip->SampleCount()) << c.path;
    float peak = 0;
    double energy = 0;
    for (float v : s) {
      peak = std::max(peak, std::abs(v));
      energy += static_cast<double>(v) * v;
    }
    EXPECT_GT(peak, 0.1f) << c.path;
    EXPECT_LE(peak, 1.0f) << c.path;
    // The root mean square needs sound through the clip; a single loud sample in near silence
    // would pass the peak check but not this one.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.01) << c.path;
    // Comparing addresses shows that a second call returns the same vector, so the reference s
    // still holds after it.
    EXPECT_EQ(&clip->Samples(), &s) << "made once";
    // Starting and ending near silence: no click, and loops join without a seam.
    EXPECT_LT(std::abs(s.front()), 0.02f) << c.path;
    EXPECT_LT(std::abs(s.back()), 0.02f) << c.path;
  }
  EXPECT_TRUE(assets.Errors().empty());
}

TEST(AudioClipTest, TonesSweepsAndNotesHaveTheirPitch) {
  engine::AssetStore assets(engine::AssetStore::DefaultRoot());
  struct Case {
    const char* name;
    json layer;
    float firstHalfHz, secondHalfHz;
  };
  // Each clip lasts one second: the notes take _duration each, so A4 and A5 at 0.5 s fill a half
  // apiece. The sweep from 200 to 800 Hz rises by equal ratios and passes 400 Hz midway, hence
  // sqrt(200 * 400) = 283 and sqrt(400 * 800) = 566. A linear sweep would average 350 Hz in the
  // first half and fail.
  const Case cases[] = {
      {"tone", Layer("Sine", 1.0f, 441, 441), 441, 441},
      {"square", Layer("Square", 1.0f, 220, 220), 220, 220},
      {"sweep up", Layer("Triangle", 1.0f, 200, 800), 283, 566},
      {"notes", Layer("Saw", 0.5f, 0, 0, {"A4", "A5"}), 440, 880},
  };
  for (const Case& c : cases) {
    // The path is the same for every case, so the Load after this must give the clip of the record
    // just added, not an earlier one.
    assets.AddSource("Test/Pitch", ClipDoc(json::array({c.layer})));
    auto clip = assets.Load<AudioClip>("Test/Pitch");
    ASSERT_TRUE(clip && assets.Errors().empty()) << c.name;
    const auto& s = clip->Samples();
    // Stops the test on a wrong size, because SignChanges indexes up to 44100 without a check of
    // its own.
    ASSERT_EQ(s.size(), 44100u) << c.name;
    // Two sign changes per cycle; a sweep's half is near its geometric middle.
    EXPECT_NEAR(SignChanges(s, 0, 22050) / 2.0 / 0.5, c.firstHalfHz, c.firstHalfHz * 0.03)
        << c.name;
    // At 880 Hz half a second holds about 880 sign changes; divided by 2 that is 440 cycles, and
    // by 0.5 s it is 880 Hz again.
    EXPECT_NEAR(SignChanges(s, 22050, 44100) / 2.0 / 0.5, c.secondHalfHz, c.secondHalfHz * 0.03)
        << c.name;
  }
}

TEST(AudioClipTest, LayersStartLateAndMixTogether) {
  engine::AssetStore assets(engine::AssetStore::DefaultRoot());
  json late = Layer("Square", 0.1f, 100, 100);
  // The clip's length is the latest end of its layers: 0.2 + 0.1 = 0.3 s for this one against 0.05
  // s for the noise.
  late["_start"] = 0.2;
  json noise = Layer("Noise", 0.05f, 0, 0);
  assets.AddSource("Test/Mix", ClipDoc({late, noise}));
  auto clip = assets.Load<AudioClip>("Test/Mix");
  ASSERT_TRUE(clip && assets.Errors().empty());
  EXPECT_NEAR(clip->Length(), 0.3f, 1e-6f);
  const auto& s = clip->Samples();
  // Level between two times in seconds, `to` excluded. The window must hold at least one sample,
  // or the division is by zero.
  auto rms = [&](float from, float to) {
    double e = 0;
    size_t a = static_cast<size_t>(from * 44100), b = static_cast<size_t>(to * 44100);
    for (size_t i = a; i < b; ++i) e += static_cast<double>(s[i]) * s[i];
    return std::sqrt(e / static_cast<double>(b - a));
  };
  EXPECT_GT(rms(0, 0.05f), 0.1);              // noise
  // The window keeps 0.01 s away from both layers, so rounding of times to indices can't let one
  // in: it covers samples 2646 to 8378, while the noise ends near 2205 and the square starts near
  // 8820. Samples no layer covers must be exactly zero.
  EXPECT_EQ(rms(0.06f, 0.19f), 0.0);          // the gap
  // A square wave stays at plus or minus its gain, so its root mean square is the gain itself.
  EXPECT_NEAR(rms(0.21f, 0.29f), 0.5, 1e-3);  // the square at its gain
}

// Made a layer a step, or cut short by playing, a clip has the samples it has made in one
// go, loud layers brought back under full scale included.
TEST(AudioClipTest, PreparedInStepsMatchesMadeAtOnce) {
  engine::AssetStore assets(engine::AssetStore::DefaultRoot());
  // At 0.9 the square and the sine at 0.5 together pass 1.0, which forces the mix to be scaled
  // down; without that, the peak check at the end would prove nothing.
  json loud = Layer("Square", 0.1f, 100, 100);
  loud["_gain"] = 0.9;
  const json doc = ClipDoc({loud, Layer("Sine", 0.1f, 330, 330), Layer("Noise", 0.05f, 0, 0)});
  // Three paths for one record give three separate clips, each with its own progress through the
  // layers.
  for (const char* name : {"Test/Whole", "Test/Stepped", "Test/Cut"}) assets.AddSource(name, doc);
  auto whole = assets.Load<AudioClip>("Test/Whole");
  auto stepped = assets.Load<AudioClip>("Test/Stepped");
  auto cut = assets.Load<AudioClip>("Test/Cut");
  ASSERT_TRUE(whole && stepped && cut && assets.Errors().empty());
  // Counting starts at 1 because the call that returns true ends the loop without being counted.
  // Three layers give false, false, true: two increments and a total of 3, so the call that makes
  // the last layer also reports completion.
  int steps = 1;
  while (!stepped->PrepareStep()) ++steps;
  EXPECT_EQ(steps, 3);
  // Further calls after completion keep returning true.
  EXPECT_TRUE(stepped->PrepareStep());
  // One of three layers is made here, and Samples below has to make the remaining two without
  // adding the first one again.
  EXPECT_FALSE(cut->PrepareStep());
  EXPECT_EQ(stepped->Samples(), whole->Samples());
  EXPECT_EQ(cut->Samples(), whole->Samples());
  EXPECT_TRUE(cut->PrepareStep());
  float peak = 0;
  for (float v : whole->Samples()) peak = std::max(peak, std::abs(v));
  // The mix is scaled so that its loudest sample lands on full scale, neither clipped nor reduced
  // further.
  EXPECT_NEAR(peak, 1.0f, 1e-6f);
}

TEST(AudioClipTest, EnvelopeShapesEachNote) {
  engine::SynthLayer::Envelope e;
  e._attack = 0.1f, e._decay = 0.1f, e._sustain = 0.5f, e._release = 0.2f;
  // For a note of 0.6 s the level climbs to 1 at 0.1, falls to the sustain of 0.5 at 0.2, holds
  // until 0.6 - 0.2 = 0.4 and reaches 0 at 0.6. So 0.15 is halfway down the decay at 0.75, and 0.5
  // is halfway through the release at 0.25. Times before the note give 0.
  const std::pair<float, float> cases[] = {{0, 0},       {0.05f, 0.5f}, {0.1f, 1}, {0.15f, 0.75f},
                                           {0.3f, 0.5f}, {0.5f, 0.25f}, {0.6f, 0}, {-0.1f, 0}};
  for (auto [t, level] : cases) EXPECT_NEAR(e.At(t, 0.6f), level, 1e-5f) << "t " << t;
}

TEST(AudioClipTest, NoteNames) {
  // A4 is 440 Hz and each semitone multiplies by 2^(1/12): C4 lies 9 below, 440 * 2^(-9/12) =
  // 261.626, and F#5 lies 9 above at 739.989. A value of -1 marks names to be refused: an unknown
  // or lower-case letter, a missing octave, octave 9, or a second digit.
  const std::pair<const char*, float> cases[] = {
      {"A4", 440.0f},    {"A5", 880.0f}, {"C4", 261.626f}, {"F#5", 739.989f},
      {"Bb3", 233.082f}, {"H4", -1},     {"A", -1},        {"A9", -1},
      {"a4", -1},        {"C#", -1},     {"C44", -1}};
  for (auto [name, hz] : cases) {
    const float got = engine::SynthLayer::NoteFrequency(name);
    if (hz < 0) {
      EXPECT_LT(got, 0) << name;
    } else {
      EXPECT_NEAR(got, hz, 0.01f) << name;
    }
  }
}

TEST(AudioClipTest, BadRecipesAreContentErrors) {
  // The pointer is the JSON path the error must name, down to the layer's index and field.
  struct Case {
    const char* name;
    json doc;
    const char* pointer;
  };
  // Starts from a valid layer and sets one key, which either spoils a known field or adds an
  // unknown one.
  auto with = [](const char* key, json value) {
    json l = Layer("Sine", 0.2f, 440, 440);
    l[key] = std::move(value);
    return ClipDoc({l});
  };
  json badEnvelope = Layer("Sine", 0.2f, 440, 440);
  // The release alone, 0.3 s, is longer than the layer's 0.2 s.
  badEnvelope["_envelope"]["_release"] = 0.3;
  json noName = ClipDoc({Layer("Sine", 0.2f, 440, 440)});
  noName["fields"]["_name"] = "";
  // Faults between two fields are pinned to one of them: a pitch given along with notes is
  // reported on _frequency, and a noise layer with 500 and 0 on _endFrequency. The limit for a
  // pitch is half the sample rate, 22050 Hz, so 30000 is refused. A bad note is reported on the
  // whole _notes list, not on its index.
  const Case cases[] = {
      {"no layers nor file", ClipDoc(json::array()), "/fields/_layers"},
      {"both layers and file", ClipDoc({Layer("Sine", 0.2f, 440, 440)}, "Audio/x.wav"),
       "/fields/_layers"},
      {"no name", noName, "/fields/_name"},
      {"unknown wave", with("_wave", "Organ"), "/fields/_layers/0/_wave"},
      {"zero duration", with("_duration", 0), "/fields/_layers/0/_duration"},
      {"negative start", with("_start", -1), "/fields/_layers/0/_start"},
      {"gain above 1", with("_gain", 2), "/fields/_layers/0/_gain"},
      {"tone without pitch", with("_frequency", 0), "/fields/_layers/0/_frequency"},
      {"above Nyquist", with("_endFrequency", 30000), "/fields/_layers/0/_endFrequency"},
      {"pitch and notes", with("_notes", {"C4"}), "/fields/_layers/0/_frequency"},
      {"bad note", ClipDoc({Layer("Sine", 0.2f, 0, 0, {"C4", "H2"})}), "/fields/_layers/0/_notes"},
      {"noise hit", ClipDoc({Layer("Noise", 0.2f, 0, 0, {"x", "C4"})}), "/fields/_layers/0/_notes"},
      {"half a filter", ClipDoc({Layer("Noise", 0.2f, 500, 0)}), "/fields/_layers/0/_endFrequency"},
      {"envelope too long", ClipDoc({badEnvelope}), "/fields/_layers/0/_envelope"},
      {"missing field",
       [] {
         json d = ClipDoc({Layer("Sine", 0.2f, 440, 440)});
         d["fields"]["_layers"][0].erase("_gain");
         return d;
       }(),
       "/fields/_layers/0/_gain"},
      {"unknown field", with("_pitch", 3), "/fields/_layers/0/_pitch"},
  };
  for (const Case& c : cases) {
    testing_support::LogCapture quiet;
    // A new store for each case keeps the errors of earlier cases out of Errors()[0].
    engine::AssetStore assets(engine::AssetStore::DefaultRoot());
    assets.AddSource("Test/Bad", c.doc);
    auto clip = assets.Load<AudioClip>("Test/Bad");
    ASSERT_FALSE(assets.Errors().empty()) << c.name;
    EXPECT_EQ(assets.Errors()[0].file, assets.FileName("Test/Bad")) << c.name;
    EXPECT_EQ(assets.Errors()[0].pointer, c.pointer)
        << c.name << ": " << assets.Errors()[0].message;
    if (clip) (void)clip->Samples();  // a faulty clip still never crashes
  }
}

// Writes 16-bit PCM. The samples are interleaved, so their count is frames times channels, and an
// empty vector gives a well-formed file with an empty data chunk.
void WriteWav(const std::filesystem::path& path, int rate, int channels,
              const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  // Copies the value's bytes as they lie in memory, which is the order WAV wants on a
  // little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 covers WAVE, the fmt chunk and the data
  // header, and 12 is the LIST chunk. For 44100 bytes of samples it is 44148. Adding or resizing a
  // chunk means changing this sum.
  u32(36 + bytes + 12);
  out.write("WAVE", 4);
  out.write("LIST", 4);  // a chunk to skip
  u32(4);
  out.write("INFO", 4);
  out.write("fmt ", 4);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame: stereo at 22050 Hz gives 88200 and 4.
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Gives each test a content root of its own, with the test's name in the folder's name so that two
// tests of this fixture don't share files, and deletes it afterwards.
class WavClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("bottlelift_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "Audio");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

TEST_F(WavClipTest, StereoAtAnotherRateBecomesMonoAtTheMixersRate) {
  // 0.5 s at 22050 Hz: left 0.5, right -0.25 on every frame.
  std::vector<int16_t> pcm;
  // Full scale is 32768, so the channels are 0.5 and -0.25 and their mean, 0.125, is the mono
  // level expected below. 11025 frames at 22050 Hz become 22050 samples at 44100 Hz.
  for (int i = 0; i < 11025; ++i) pcm.insert(pcm.end(), {16384, -8192});
  WriteWav(root / "Audio/Half.wav", 22050, 2, pcm);
  engine::AssetStore assets(root);
  assets.AddSource("Audio/Half", ClipDoc(json::array(), "Audio/Half.wav"));
  auto clip = assets.Load<AudioClip>("Audio/Half");
  ASSERT_TRUE(clip);
  ASSERT_TRUE(assets.Errors().empty()) << assets.Errors()[0].ToString();
  EXPECT_FALSE(clip->IsSynthesized());
  EXPECT_NEAR(clip->Length(), 0.5f, 1e-6f);
  const auto& s = clip->Samples();
  ASSERT_EQ(s.size(), 22050u);
  // A constant input must stay constant after resampling, at the ends too: the last output sample
  // falls at input position 11024.5, past the last frame, 11024, and must not fade towards zero.
  for (size_t i : {size_t{0}, size_t{777}, s.size() - 1}) EXPECT_NEAR(s[i], 0.125f, 1e-4f);
}

TEST_F(WavClipTest, BrokenFilesAreContentErrors) {
  // The temporary stream closes at the end of the statement, so the text is on disk before any
  // load.
  std::ofstream(root / "Audio/Text.wav") << "not a sound";
  WriteWav(root / "Audio/Empty.wav", 44100, 1, {});
  ASSERT_EQ(mkfifo((root / "Audio/Pipe.wav").c_str(), 0600), 0);  // would block a read
  std::filesystem::create_directories(root / "Audio/Folder.wav");
  struct Case {
    const char* file;
    const char* words;
  };
  const Case cases[] = {
      {"Audio/Missing.wav", "missing file"}, {"Audio/Text.wav", "not a WAV file"},
      {"Audio/Empty.wav", "no samples"},     {"Audio/Pipe.wav", "not a regular file"},
      {"Audio/Folder.wav", "is a folder"},   {"../outside.wav", "inside the content folder"}};
  for (const Case& c : cases) {
    testing_support::LogCapture quiet;
    engine::AssetStore assets(root);
    assets.AddSource("Audio/Bad", ClipDoc(json::array(), c.file));
    auto clip = assets.Load<AudioClip>("Audio/Bad");
    // One broken file gives exactly one error, and the clip still comes back, with no samples, so
    // callers can go on using it.
    ASSERT_EQ(assets.Errors().size(), 1u) << c.file;
    EXPECT_EQ(assets.Errors()[0].pointer, "/fields/_file") << c.file;
    EXPECT_NE(assets.Errors()[0].message.find(c.words), std::string::npos)
        << assets.Errors()[0].message;
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples().size(), 0u);
  }
}

TEST(AudioMixerContentTest, BadMixersAreContentErrors) {
  // Builds a new valid record for each case, so an edit doesn't carry over to the next.
  auto base = [] {
    return json::parse(R"({
      "_groups": [{"_name": "Master", "_parent": ""}, {"_name": "Music", "_parent": "Master"}],
      "_exposedParameters": [{"_name": "masterVolume", "_group": "Master"}],
      "_snapshots": [{"_name": "Default", "_volumes": [{"_group": "Music", "_volume": -6}]}]})");
  };
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    const char* pointer;
    const char* words;
  };
  // Errors point at a whole list rather than an entry, and four cases share /fields/_groups, so
  // the words are what tells the faults apart.
  const Case cases[] = {
      {"no groups", [](json& j) { j["_groups"] = json::array(); }, "/fields/_groups", "root"},
      {"unknown parent", [](json& j) { j["_groups"][1]["_parent"] = "Bus"; }, "/fields/_groups",
       "\"Bus\""},
      {"root with parent", [](json& j) { j["_groups"][0]["_parent"] = "Music"; }, "/fields/_groups",
       "root"},
      {"twice the same group", [](json& j) { j["_groups"][1]["_name"] = "Master"; },
       "/fields/_groups", "unique"},
      {"parameter on no group", [](json& j) { j["_exposedParameters"][0]["_group"] = "Sfx"; },
       "/fields/_exposedParameters", "\"Sfx\""},
      {"no snapshots", [](json& j) { j["_snapshots"] = json::array(); }, "/fields/_snapshots",
       "at least one"},
      {"snapshot of no group", [](json& j) { j["_snapshots"][0]["_volumes"][0]["_group"] = "Sfx"; },
       "/fields/_snapshots", "\"Sfx\""},
      {"too loud", [](json& j) { j["_snapshots"][0]["_volumes"][0]["_volume"] = 40; },
       "/fields/_snapshots", "-80 to 20"},
  };
  for (const Case& c : cases) {
    testing_support::LogCapture quiet;
    engine::AssetStore assets(engine::AssetStore::DefaultRoot());
    json fields = base();
    c.edit(fields);
    assets.AddSource("Test/Mixer", {{"type", "AudioMixer"}, {"fields", fields}});
    assets.Load<engine::AudioMixer>("Test/Mixer");
    ASSERT_FALSE(assets.Errors().empty()) << c.name;
    // Some edits break more than one thing: without groups, the parameter and the snapshot also
    // name groups that don't exist. The first error must still be the one on the groups.
    EXPECT_EQ(assets.Errors()[0].pointer, c.pointer) << c.name;
    EXPECT_NE(assets.Errors()[0].message.find(c.words), std::string::npos)
        << c.name << ": " << assets.Errors()[0].message;
  }
}

TEST(AudioMixerContentTest, GroupAndSnapshotReferencesAreChecked) {
  const json fine = {{"_mixer", "Audio/MainMixer"}, {"_group", "Music"}};
  // A null mixer with an empty name means no reference at all, which is accepted; a name without a
  // mixer is not.
  const json noSnapshot = {{"_mixer", nullptr}, {"_snapshot", ""}};
  struct Case {
    const char* name;
    json group, snapshot;
    const char* pointer;  // empty when the record is fine
  };
  const Case cases[] = {
      {"fine", fine, {{"_mixer", "Audio/MainMixer"}, {"_snapshot", "Menu"}}, ""},
      {"missing snapshot is allowed", fine, noSnapshot, ""},
      {"unknown group",
       {{"_mixer", "Audio/MainMixer"}, {"_group", "Voices"}},
       noSnapshot,
       "/fields/_output/_group"},
      {"group without mixer",
       {{"_mixer", nullptr}, {"_group", "Music"}},
       noSnapshot,
       "/fields/_output/_mixer"},
      {"unknown snapshot",
       fine,
       {{"_mixer", "Audio/MainMixer"}, {"_snapshot", "Pause"}},
       "/fields/_menu/_snapshot"},
      {"not a mixer",
       fine,
       {{"_mixer", "Audio/Click"}, {"_snapshot", "Menu"}},
       "/fields/_menu/_mixer"},
  };
  for (const Case& c : cases) {
    testing_support::LogCapture quiet;
    testing_support::TestWorld w;
    // References read as a component's fields would be.
    struct Holder {
      engine::AudioMixerGroup _output;
      engine::AudioMixerSnapshot _menu;
      void Visit(engine::Fields& f) {
        f("_output", _output);
        f("_menu", _menu);
      }
    } holder;
    std::vector<engine::ContentError> errors;
    engine::JsonFieldReader::Options o;
    o.file = "content/Test.json";
    // Prefix for the reported paths: a bad group inside _output comes out as
    // /fields/_output/_group.
    o.pointer = "/fields";
    o.assets = w.assets.get();
    o.report = [&](engine::ContentError e) { errors.push_back(std::move(e)); };
    json root = {{"_output", c.group}, {"_menu", c.snapshot}};
    engine::JsonFieldReader reader(root, o);
    reader.ReadRoot(holder);
    if (*c.pointer == 0) {
      // The message after << is evaluated only when the check fails, so errors[0] is not touched
      // while the list is empty.
      EXPECT_TRUE(errors.empty()) << c.name << ": " << errors[0].ToString();
      // Only _output is checked, since one of the accepted cases has no snapshot.
      EXPECT_TRUE(holder._output) << c.name;
      continue;
    }
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_EQ(errors[0].pointer, c.pointer) << c.name;
    EXPECT_FALSE(holder._output && holder._menu) << c.name;
  }
}

}  // namespace
