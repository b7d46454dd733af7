/*
 * Registers MeshRenderer as a component type; it has no other code here.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/TypeRegistry.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(MeshRenderer)
}
