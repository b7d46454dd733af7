/*
 * Sorts requests by numeric range, so a value such as 7 or -1 cast to the enum reaches Vibrate.
 */
#include "engine/haptics/HapticsBackend.h"

namespace engine {

void HapticsBackend::Play(HapticTypes type) {
  const int v = static_cast<int>(type);
  if (v >= static_cast<int>(HapticTypes::Selection) &&
      v <= static_cast<int>(HapticTypes::HeavyImpact)) {
    Impulse(type);
  } else {
    Vibrate();
  }
}

}  // namespace engine
