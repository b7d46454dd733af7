/*
 * Makes CutoutImage known to the type registry; its behaviour is inline.
 */
#include "engine/ui/CutoutImage.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CutoutImage)

}  // namespace engine
