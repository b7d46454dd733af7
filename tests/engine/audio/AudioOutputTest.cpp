#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioOutputFactory.h"
#include "engine/audio/DeferredAudioOutput.h"
#include "engine/audio/NullAudioOutput.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

// Sets an environment variable for the scope, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

TEST(AudioOutputTest, FactoryPicksTheDeviceOrFallsBackSilently) {
  struct Case {
    bool headless;
    const char* driver;
    const char* output;
    size_t logLines;
  };
  const Case cases[] = {
      {true, "dummy", "null", 0}, {false, "dummy", "sdl", 0}, {false, "no-such-driver", "null", 1}};
  for (const Case& c : cases) {
    ScopedEnv env("SDL_AUDIODRIVER", c.driver);
    testing_support::LogCapture log;
    auto out = engine::CreateAudioOutput(c.headless);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Name(), c.output) << c.driver;
    ASSERT_EQ(log.lines.size(), c.logLines) << c.driver;
    if (c.logLines) {
      EXPECT_NE(log.lines[0].find("no sound device"), std::string::npos) << log.lines[0];
    }
  }
}

// The device's own thread runs the mixer: a short clip ends with no frame stepping at all.
TEST(AudioOutputTest, DeviceThreadPlaysSourcesToTheEnd) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  audio_fixture::AudioWorld a;
  auto out = engine::CreateAudioOutput(false);
  ASSERT_EQ(out->Name(), "sdl");
  a.audio().SetOutput(std::move(out));
  auto* s = a.Source(audio_fixture::AudioWorld::Constant(0.5f, 2205));
  auto* loop = a.Source(audio_fixture::AudioWorld::Constant(0.5f, 2205), true);
  s->Play();
  loop->Play();
  a.w.Step();  // hands the start to the mixer
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (s->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(loop->IsPlaying());
  loop->Stop();
  a.w.Step();
  EXPECT_FALSE(loop->IsPlaying());
}

// The device opens while frames go on: a sound played meanwhile waits and is heard from its
// first sample once the device is there; a device that does not open leaves the game silent,
// said once, with sounds still ending on time.
TEST(AudioOutputTest, DeviceOpenedInTheBackgroundLosesNoEarlySound) {
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "device opens" : "no device");
    audio_fixture::AudioWorld a;
    testing_support::LogCapture log;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    engine::NullAudioOutput* device = nullptr;
    auto out = std::make_unique<engine::DeferredAudioOutput>(
        [&, released](std::string& error) -> std::unique_ptr<engine::AudioOutput> {
          released.wait();
          if (!opens) {
            error = "probe failed";
            return nullptr;
          }
          auto d = std::make_unique<engine::NullAudioOutput>();
          d->KeepMixed(engine::AudioClip::SampleRate);
          device = d.get();
          return d;
        });
    auto* deferred = out.get();
    a.audio().SetOutput(std::move(out));
    // A clip whose samples count up, so the first one heard tells where playback began.
    std::vector<float> ramp(4410);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i + 1) / 8192.0f;
    auto* s = a.Source(engine::AudioClip::FromSamples("Ramp", ramp));
    s->Play();
    a.w.StepFrames(10);
    EXPECT_EQ(deferred->Name(), "opening");
    EXPECT_TRUE(s->IsPlaying());
    release.set_value();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (deferred->Name() == "opening" && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      a.w.Step();
    }
    ASSERT_EQ(deferred->Name(), "null");
    if (opens) {
      EXPECT_TRUE(log.lines.empty());
      a.w.Step();
      ASSERT_NE(device, nullptr);
      ASSERT_GT(device->Mixed().size(), 2u);
      EXPECT_FLOAT_EQ(device->Mixed()[0], ramp[0]);
    } else {
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_NE(log.lines[0].find("no sound device (probe failed)"), std::string::npos);
    }
    a.w.StepSeconds(0.2);
    EXPECT_FALSE(s->IsPlaying());
  }
}

}  // namespace
