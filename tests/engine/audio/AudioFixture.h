#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/data/Template.h"
#include "tests/support/TestWorld.h"

namespace audio_fixture {

// 1/60 s of sound at the mixer's rate.
inline constexpr int kFramesPerStep = engine::AudioClip::SampleRate / 60;

// A headless world whose null output keeps everything it mixed.
class AudioWorld {
 public:
  AudioWorld() {
    auto out = std::make_unique<engine::NullAudioOutput>();
    output = out.get();
    output->KeepMixed(engine::AudioClip::SampleRate * 10);
    audio().SetOutput(std::move(out));
  }
  engine::AudioSystem& audio() { return w->System<engine::AudioSystem>(); }

  // A clip holding one value throughout, so levels read straight off the output.
  static std::shared_ptr<engine::AudioClip> Constant(float value, int frames) {
    return engine::AudioClip::FromSamples("Constant", std::vector<float>(frames, value));
  }
  engine::AudioSource* Source(std::shared_ptr<engine::AudioClip> clip, bool loop = false) {
    engine::Object* obj = w->CreateObject("Speaker");
    auto* s = obj->AddComponent<engine::AudioSource>();
    s->SetClip(std::move(clip));
    s->SetLoop(loop);
    return s;
  }
  // The left channel of the i-th frame mixed so far.
  float Left(size_t frame) const { return output->Mixed().at(2 * frame); }
  size_t FramesKept() const { return output->Mixed().size() / 2; }
  float LastLeft() const { return Left(FramesKept() - 1); }

  std::shared_ptr<engine::AudioMixer> Mixer(const std::string& path, nlohmann::json fields) {
    w.assets->AddSource(path, {{"type", "AudioMixer"}, {"fields", std::move(fields)}});
    return w.assets->Load<engine::AudioMixer>(path);
  }

  testing_support::TestWorld w;
  engine::NullAudioOutput* output = nullptr;
};

// Master above Music and Effects; masterVolume on Master; snapshots Loud and Quiet.
inline nlohmann::json TwoGroupMixer() {
  return nlohmann::json::parse(R"({
    "_groups": [{"_name": "Master", "_parent": ""}, {"_name": "Music", "_parent": "Master"},
                {"_name": "Effects", "_parent": "Master"}],
    "_exposedParameters": [{"_name": "masterVolume", "_group": "Master"}],
    "_snapshots": [
      {"_name": "Loud", "_volumes": []},
      {"_name": "Quiet", "_volumes": [{"_group": "Music", "_volume": -20},
                                      {"_group": "Effects", "_volume": -6}]}]
  })");
}

}  // namespace audio_fixture
