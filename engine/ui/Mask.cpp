/*
 * Registers Mask as a component type; its members are defined inline.
 */
#include "engine/ui/Mask.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Mask)

}  // namespace engine
