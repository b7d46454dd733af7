/*
 * Switches its object off in Awake unless DebugSwitches allows the panel; otherwise changes
 * nothing.
 */
#include "game/debug/TesterOnly.h"

#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"
#include "game/data/DebugSwitches.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TesterOnly)

void TesterOnly::Awake() {
  if (!DebugSwitches::PanelAllowed()) GetObject().SetActive(false);
}

}  // namespace game
