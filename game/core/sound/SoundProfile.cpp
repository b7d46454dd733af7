/*
 * Draws one of a sound's clips at random and checks that the profile names its clips and mixer
 * group.
 */
#include "game/core/sound/SoundProfile.h"

#include <stdexcept>

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(SoundProfile)

std::pair<const std::string&, const std::string&> SoundProfile::RandomPlaybackData(
    engine::Random& random) const {
  if (_audioClips.empty()) throw std::out_of_range("no clips in " + AssetPath());
  // Relies on an exclusive upper bound: three clips give index 0, 1 or 2.
  const auto i = static_cast<size_t>(random.Range(0, static_cast<int>(_audioClips.size())));
  // Both are references into this asset, so they must not outlive it.
  return {_audioClips[i], _audioMixerGroup};
}

// An empty clip list is not reported; HasAudioClips() tells callers before they draw.
void SoundProfile::CheckContent(const ContentReport& report) const {
  for (size_t i = 0; i < _audioClips.size(); ++i) {
    if (_audioClips[i].empty()) {
      report("/fields/_audioClips/" + std::to_string(i), "expected a clip's asset path");
    }
  }
  if (_audioMixerGroup.empty()) report("/fields/_audioMixerGroup", "expected a mixer group");
}

}  // namespace game
