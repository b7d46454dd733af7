#include "game/data/SoundProfile.h"

#include <stdexcept>
#include <string>

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(SoundProfile)

std::pair<const SoundProfile::ClipRef&, const engine::AudioMixerGroup&>
SoundProfile::RandomPlaybackData(engine::Random& random) const {
  if (_audioClips.empty()) throw std::out_of_range("no clips in " + AssetPath());
  const auto i = static_cast<size_t>(random.Range(0, static_cast<int>(_audioClips.size())));
  return {_audioClips[i], _audioMixerGroup};
}

void SoundProfile::CheckContent(const ContentReport& report) const {
  for (size_t i = 0; i < _audioClips.size(); ++i) {
    if (!_audioClips[i]) report("/fields/_audioClips/" + std::to_string(i), "expected a clip");
  }
  // Without a group the sound skips the mixer, so turning sound off would not silence it.
  if (!_audioMixerGroup) {
    report("/fields/_audioMixerGroup",
           "expected a group of a mixer, so the sound setting reaches it");
  }
}

}  // namespace game
