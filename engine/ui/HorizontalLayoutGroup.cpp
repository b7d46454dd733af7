/*
 * Makes HorizontalLayoutGroup known to the type registry; LayoutGroup does the placing.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup)

}  // namespace engine
