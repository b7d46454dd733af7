/*
 * Registers the StartupSettings asset type, whose members are defined inline.
 */
#include "game/data/StartupSettings.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(StartupSettings)

}  // namespace game
