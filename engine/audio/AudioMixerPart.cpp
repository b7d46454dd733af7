/*
 * Sets and reads a reference to a named mixer part, taking the field name, wording and lookup
 * function from its Kind, so one body serves every kind.
 */
#include "engine/audio/AudioMixerPart.h"

namespace engine {

void AudioMixerPart::Assign(std::shared_ptr<AudioMixer> mixer, std::string_view name) {
  // Looks the name up before the mixer is moved away.
  if (!mixer || ((*mixer).*(_kind->find))(name) < 0) return;
  _mixer = AssetRef<AudioMixer>(std::move(mixer));
  _name = std::string(name);
}

void AudioMixerPart::Visit(Fields& f) {
  f("_mixer", _mixer);
  f(_kind->field, _name);
  if (!f.IsReading()) return;
  const std::string noun(_kind->noun);
  if (_mixer && Index() < 0) {
    f.Reject(_kind->field, "no " + noun + " \"" + _name + "\" in mixer \"" + _mixer.Path() + "\"");
  } else if (!_mixer && _mixer.Path().empty() && !_name.empty()) {
    f.Reject("_mixer", noun + " \"" + _name + "\" needs its mixer");
  }
}

}  // namespace engine
