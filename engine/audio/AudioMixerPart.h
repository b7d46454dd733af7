#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/data/Fields.h"

namespace engine {

// A reference to one named part of a mixer (a group or a snapshot), authored as
// {"_mixer": path, "_group" or "_snapshot": name}. False without a mixer or with a name the
// mixer lacks; a name the mixer lacks is a content error.
class AudioMixerPart {
 public:
  struct Kind {
    std::string_view field;  // "_group"
    std::string_view noun;   // "group"
    int (AudioMixer::*find)(std::string_view) const;
  };

  const AudioMixer* Mixer() const { return _mixer.Get(); }
  const std::string& Name() const { return _name; }
  int Index() const { return _mixer ? ((*_mixer).*(_kind->find))(_name) : -1; }
  explicit operator bool() const { return Index() >= 0; }
  bool operator==(const AudioMixerPart& o) const {
    return _kind == o._kind && _mixer.Get() == o._mixer.Get() && _name == o._name;
  }

  void Visit(Fields& f);

 protected:
  explicit AudioMixerPart(const Kind& kind) : _kind(&kind) {}
  // Left empty when the mixer has no such part.
  void Assign(std::shared_ptr<AudioMixer> mixer, std::string_view name);

 private:
  const Kind* _kind;
  AssetRef<AudioMixer> _mixer;
  std::string _name;
};

}  // namespace engine
