#pragma once
#include "engine/core/Object.h"
#include "engine/haptics/HapticTypes.h"
#include "game/data/JuiceSettings.h"

namespace game {

// A board reaction felt and heard: a haptic impulse and a sound played from the object
// that reacts. Either part is skipped when its manager is not in the scene.
class InteractionFeedback {
 public:
  static void Play(engine::Object& source, engine::HapticTypes haptic,
                   const JuiceSettings::SoundRef& sound);
};

}  // namespace game
