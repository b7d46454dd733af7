#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/data/Template.h"
#include "game/data/SoundProfile.h"
#include "game/data/StaticPrefs.h"
#include "game/services/AudioManager.h"
#include "game/services/PlayerPrefsManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

namespace sound_fixture {

using nlohmann::json;

// A synthesized clip of one steady tone, so its length is exact.
inline json ClipDoc(const std::string& name, float seconds) {
  json layer = {{"_wave", "Sine"},
                {"_start", 0},
                {"_duration", seconds},
                {"_frequency", 440},
                {"_endFrequency", 440},
                {"_gain", 0.5},
                {"_envelope", {{"_attack", 0}, {"_decay", 0}, {"_sustain", 1}, {"_release", 0}}},
                {"_notes", json::array()}};
  return game_testing::Asset("AudioClip",
                             {{"_name", name}, {"_file", ""}, {"_layers", json::array({layer})}});
}

inline json Group(const std::string& name) {
  return {{"_mixer", "Audio/MainMixer"}, {"_group", name}};
}

inline json Snapshot(const std::string& name) {
  return {{"_mixer", "Audio/MainMixer"}, {"_snapshot", name}};
}

// A child "Ambience" (id "ambience") with a looping source on the Music group.
inline json AmbienceNode(const std::string& clip) {
  return {{"name", "Ambience"},
          {"id", "ambience"},
          {"components",
           {{{"type", "AudioSource"},
             {"fields",
              {{"_clip", clip},
               {"_outputAudioMixerGroup", Group("Music")},
               {"_loop", true},
               {"_volume", 1},
               {"_mute", false},
               {"_playOnAwake", false}}}}}}};
}

// Manager fields over the shipped mixer, limits to be filled in by the test.
inline json ManagerFields() {
  return {{"_masterMixer", "Audio/MainMixer"},
          {"_audioClipLimits", json::array()},
          {"_defaultSoundsLimit", 4},
          {"_snapshots",
           {{{"Type", "Default"}, {"Snapshot", Snapshot("Default")}},
            {{"Type", "Menu"}, {"Snapshot", Snapshot("Menu")}}}},
          {"_snapshotTransitionDuration", 0.5},
          {"_mutableSources", json::array()},
          {"_playableSources", json::array()}};
}

// A headless world with the shipped content, saved progress in the scene, and an output
// that keeps what it mixed. Loading starts out incomplete and is reset afterwards.
class SoundWorld {
 public:
  SoundWorld() {
    game::StaticPrefs::SetLoadingComplete(false);
    auto out = std::make_unique<engine::NullAudioOutput>();
    output = out.get();
    output->KeepMixed(engine::AudioClip::SampleRate * 4);
    w->System<engine::AudioSystem>().SetOutput(std::move(out));
    prefs = w->CreateObject("Prefs")->AddComponent<game::PlayerPrefsManager>();
  }
  ~SoundWorld() { game::StaticPrefs::SetLoadingComplete(false); }

  engine::AssetRef<engine::AudioClip> Clip(const std::string& path, const std::string& name,
                                           float seconds) {
    w.assets->AddSource(path, ClipDoc(name, seconds));
    return engine::AssetRef<engine::AudioClip>(w.assets->Load<engine::AudioClip>(path));
  }

  // Builds a template tree (a root node) and returns its root.
  engine::Object* Place(const std::string& path, json root) {
    w.assets->AddSource(path, game_testing::Asset("Template", {{"root", std::move(root)}}));
    auto templ = w.assets->Load<engine::Template>(path);
    return templ ? w->Instantiate(*templ) : nullptr;
  }

  game::AudioManager* Manager(json fields = ManagerFields()) {
    engine::Object* root =
        Place("Test/Audio Manager",
              {{"name", "Audio Manager"},
               {"components", {{{"type", "AudioManager"}, {"fields", std::move(fields)}}}}});
    return root ? root->GetComponent<game::AudioManager>() : nullptr;
  }

  // Peak level of what was mixed so far.
  float MixedPeak() const {
    float peak = 0;
    for (float v : output->Mixed()) peak = std::max(peak, std::abs(v));
    return peak;
  }

  testing_support::TestWorld w;
  engine::NullAudioOutput* output = nullptr;
  game::PlayerPrefsManager* prefs = nullptr;
};

}  // namespace sound_fixture
