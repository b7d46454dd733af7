/*
 * Chooses the haptics backend, falling back to the silent one so that the result is never null.
 */
#include "engine/haptics/HapticsBackendFactory.h"

#include "engine/haptics/NoHaptics.h"
#include "engine/haptics/RumbleHaptics.h"

namespace engine {

std::unique_ptr<HapticsBackend> CreateHapticsBackend(bool headless) {
  if (!headless) {
    if (auto rumble = RumbleHaptics::Open()) return rumble;
  }
  return std::make_unique<NoHaptics>();
}

}  // namespace engine
