/*
 * Hands the light to the render system when it is enabled and withdraws it when it is disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

void Light::OnEnable() {
  GetWorld().System<RenderSystem>().AddLight(this);
}
void Light::OnDisable() {
  GetWorld().System<RenderSystem>().RemoveLight(this);
}

}  // namespace engine
