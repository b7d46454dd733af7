/*
 * Flips the main camera's projection when GetKeyDown reports P, and does nothing while the world
 * has no main camera.
 */
#include "engine/render/ProjectionToggle.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ProjectionToggle)

void ProjectionToggle::Update() {
  if (!GetWorld().GetInput().GetKeyDown(Key::P)) return;
  if (Camera* c = Camera::Main(GetWorld())) c->SetOrthographic(!c->Orthographic());
}

}  // namespace engine
