#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace game {

// A random clip of its own list, played on its own object through the audio manager;
// called from authored events.
class PlayRandomSound final : public engine::Component {
  ENGINE_COMPONENT(PlayRandomSound)
 public:
  void PlayRandom();

  void Visit(engine::Fields& f) override {
    f("_identifier", _identifier);
    f("_audioClips", _audioClips);
    f("_audioMixerGroup", _audioMixerGroup);
  }

 private:
  std::string _identifier;  // for authors only
  std::vector<engine::AssetRef<engine::AudioClip>> _audioClips;
  engine::AudioMixerGroup _audioMixerGroup;
};

}  // namespace game
