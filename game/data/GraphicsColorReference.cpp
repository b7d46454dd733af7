/*
 * Registers the shared colour asset; its behaviour is inline in the header.
 */
#include "game/data/GraphicsColorReference.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(GraphicsColorReference)

}  // namespace game
