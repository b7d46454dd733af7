/*
 * Builds and reads a reference to one named mixer snapshot, reporting a name that cannot be
 * matched to a mixer.
 */
#include "engine/audio/AudioMixerSnapshot.h"

namespace engine {

AudioMixerSnapshot AudioMixerSnapshot::Of(std::shared_ptr<AudioMixer> mixer,
                                          std::string_view snapshot) {
  AudioMixerSnapshot s;
  // An unknown name returns an empty reference instead of a half-filled one.
  if (mixer && mixer->FindSnapshot(snapshot) >= 0) {
    s._mixer = AssetRef<AudioMixer>(std::move(mixer));
    s._snapshot = std::string(snapshot);
  }
  return s;
}

void AudioMixerSnapshot::Visit(Fields& f) {
  f("_mixer", _mixer);
  f("_snapshot", _snapshot);
  if (!f.IsReading()) return;
  // With neither mixer nor name, both tests pass over it and the reference stays empty.
  if (_mixer && _mixer->FindSnapshot(_snapshot) < 0) {
    f.Reject("_snapshot", "no snapshot \"" + _snapshot + "\" in mixer \"" + _mixer.Path() + "\"");
  } else if (!_mixer && !_snapshot.empty()) {
    f.Reject("_mixer", "snapshot \"" + _snapshot + "\" needs its mixer");
  }
}

}  // namespace engine
