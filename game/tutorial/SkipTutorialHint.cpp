/*
 * Registers the skip area's component type; its behaviour is inline in the header.
 */
#include "game/tutorial/SkipTutorialHint.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SkipTutorialHint)

}  // namespace game
