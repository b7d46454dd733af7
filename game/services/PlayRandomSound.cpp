/*
 * Picks one clip at random and hands it to the audio manager, doing nothing when the manager, the
 * list or the picked clip is absent.
 */
#include "game/services/PlayRandomSound.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/services/AudioManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayRandomSound)

void PlayRandomSound::PlayRandom() {
  AudioManager* manager = AudioManager::Instance();
  if (!manager || _audioClips.empty()) return;
  // The upper bound is the list's size, one past the last index, so the lookup below relies on
  // Range leaving it out.
  const int i = GetWorld().GetRandom().Range(0, static_cast<int>(_audioClips.size()));
  const auto& clip = _audioClips[static_cast<size_t>(i)];
  if (!clip) return;
  manager->Play(&GetObject(), clip, _audioMixerGroup);
}

}  // namespace game
