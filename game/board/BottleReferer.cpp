/*
 * Registers the BottleReferer component with the engine's type registry.
 */
#include "game/board/BottleReferer.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BottleReferer)

}  // namespace game
