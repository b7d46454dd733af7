/*
 * Registers the BottlesLocationsOnLayer component with the engine's type registry.
 */
#include "game/board/BottlesLocationsOnLayer.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BottlesLocationsOnLayer)

}  // namespace game
