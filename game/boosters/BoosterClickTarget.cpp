/*
 * Registers the component's type; its one field is handled in the header.
 */
#include "game/boosters/BoosterClickTarget.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BoosterClickTarget)

}  // namespace game
