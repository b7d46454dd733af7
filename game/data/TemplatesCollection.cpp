/*
 * Registers the TemplatesCollection asset type, whose members are defined inline.
 */
#include "game/data/TemplatesCollection.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(TemplatesCollection)

}  // namespace game
