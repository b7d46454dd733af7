#pragma once
#include "engine/audio/AudioMixerPart.h"

namespace engine {

// One snapshot of one mixer; false when authored as missing (a null mixer).
class AudioMixerSnapshot final : public AudioMixerPart {
 public:
  AudioMixerSnapshot() : AudioMixerPart(kKind) {}
  static AudioMixerSnapshot Of(std::shared_ptr<AudioMixer> mixer, std::string_view snapshot) {
    AudioMixerSnapshot s;
    s.Assign(std::move(mixer), snapshot);
    return s;
  }

 private:
  static constexpr Kind kKind{"_snapshot", "snapshot", &AudioMixer::FindSnapshot};
};

}  // namespace engine
