#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/data/Fields.h"

namespace engine {

// Where a source sends its sound: one group of one mixer. Without a mixer the source goes
// straight to the output at full volume.
class AudioMixerGroup {
 public:
  AudioMixerGroup() = default;
  // Empty when the mixer has no such group.
  static AudioMixerGroup Of(std::shared_ptr<AudioMixer> mixer, std::string_view group);

  const AudioMixer* Mixer() const { return _mixer.Get(); }
  const std::string& Name() const { return _group; }
  int Index() const { return _mixer ? _mixer->FindGroup(_group) : -1; }
  explicit operator bool() const { return Index() >= 0; }
  bool operator==(const AudioMixerGroup& o) const {
    return _mixer.Get() == o._mixer.Get() && _group == o._group;
  }

  void Visit(Fields& f);

 private:
  AssetRef<AudioMixer> _mixer;
  std::string _group;
};

}  // namespace engine
