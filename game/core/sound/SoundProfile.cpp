#include "game/core/sound/SoundProfile.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(SoundProfile)

void SoundProfile::CheckContent(const ContentReport& report) const {
  for (size_t i = 0; i < _audioClips.size(); ++i) {
    if (_audioClips[i].empty()) {
      report("/fields/_audioClips/" + std::to_string(i), "expected a clip's asset path");
    }
  }
  if (_audioMixerGroup.empty()) report("/fields/_audioMixerGroup", "expected a mixer group");
}

}  // namespace game
