/*
 * Registers the component type; the layout itself is inherited from LayoutGroup.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup)

}  // namespace engine
