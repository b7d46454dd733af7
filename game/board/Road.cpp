/*
 * Registers a component that has no behaviour of its own.
 */
#include "game/board/Road.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Road)

}  // namespace game
