#pragma once
#include "engine/audio/AudioMixerPart.h"

namespace engine {

// Where a source sends its sound: one group of one mixer. Without a mixer the source goes
// straight to the output at full volume.
class AudioMixerGroup final : public AudioMixerPart {
 public:
  AudioMixerGroup() : AudioMixerPart(kKind) {}
  static AudioMixerGroup Of(std::shared_ptr<AudioMixer> mixer, std::string_view group) {
    AudioMixerGroup g;
    g.Assign(std::move(mixer), group);
    return g;
  }

 private:
  static constexpr Kind kKind{"_group", "group", &AudioMixer::FindGroup};
};

}  // namespace engine
