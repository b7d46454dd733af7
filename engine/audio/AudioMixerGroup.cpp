/*
 * Builds and reads a reference to one named mixer group, rejecting a name the mixer lacks or a
 * name without a mixer.
 */
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

AudioMixerGroup AudioMixerGroup::Of(std::shared_ptr<AudioMixer> mixer, std::string_view group) {
  AudioMixerGroup g;
  // On a failed lookup neither member is set, so the result stays empty.
  if (mixer && mixer->FindGroup(group) >= 0) {
    g._mixer = AssetRef<AudioMixer>(std::move(mixer));
    g._group = std::string(group);
  }
  return g;
}

void AudioMixerGroup::Visit(Fields& f) {
  f("_mixer", _mixer);
  f("_group", _group);
  if (!f.IsReading()) return;
  if (_mixer && _mixer->FindGroup(_group) < 0) {
    f.Reject("_group", "no group \"" + _group + "\" in mixer \"" + _mixer.Path() + "\"");
  } else if (!_mixer && !_group.empty()) {
    f.Reject("_mixer", "group \"" + _group + "\" needs its mixer");
  }
}

}  // namespace engine
