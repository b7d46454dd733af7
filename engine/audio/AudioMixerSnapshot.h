#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/data/Fields.h"

namespace engine {

// One snapshot of one mixer; false when authored as missing (a null mixer).
class AudioMixerSnapshot {
 public:
  AudioMixerSnapshot() = default;
  static AudioMixerSnapshot Of(std::shared_ptr<AudioMixer> mixer, std::string_view snapshot);

  const AudioMixer* Mixer() const { return _mixer.Get(); }
  const std::string& Name() const { return _snapshot; }
  int Index() const { return _mixer ? _mixer->FindSnapshot(_snapshot) : -1; }
  explicit operator bool() const { return Index() >= 0; }

  void Visit(Fields& f);

 private:
  AssetRef<AudioMixer> _mixer;
  std::string _snapshot;
};

}  // namespace engine
