/*
 * Looks up both managers on each call and hands each its part, so one being absent does not
 * silence the other.
 */
#include "game/services/InteractionFeedback.h"

#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"

namespace game {

void InteractionFeedback::Play(engine::Object& source, engine::HapticTypes haptic,
                               const JuiceSettings::SoundRef& sound) {
  if (auto* haptics = HapticManager::Instance()) haptics->Play(haptic);
  if (auto* audio = AudioManager::Instance()) audio->Play(&source, sound);
}

}  // namespace game
