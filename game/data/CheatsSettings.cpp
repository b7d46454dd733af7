/*
 * Registers the CheatsSettings asset type; its behaviour is inline in the header.
 */
#include "game/data/CheatsSettings.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(CheatsSettings)

}  // namespace game
