/*
 * Registers the BottlesPlatformLayer component with the engine's type registry.
 */
#include "game/board/BottlesPlatformLayer.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BottlesPlatformLayer)

}  // namespace game
