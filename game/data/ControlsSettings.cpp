/*
 * Registers the tap capsule's settings and reports a negative height or radius; zero passes for
 * either one.
 */
#include "game/data/ControlsSettings.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(ControlsSettings)

void ControlsSettings::CheckContent(const ContentReport& report) const {
  if (_capsuleHeight < 0) report("/fields/_capsuleHeight", "expected 0 or more");
  if (_capsuleRadius < 0) report("/fields/_capsuleRadius", "expected 0 or more");
}

}  // namespace game
