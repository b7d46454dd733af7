/*
 * Turns a screen point into a world ray and casts it, up to kReach, against the layers in a mask;
 * the screen-point Cast chains At into the ray Cast.
 */
#include "game/board/TapRay.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game {

std::optional<engine::Ray> TapRay::At(engine::World& world, glm::vec2 screenPosition) {
  engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) return std::nullopt;
  return camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0});
}

std::optional<engine::RaycastHit> TapRay::Cast(engine::World& world, const engine::Ray& ray,
                                               int layerMask) {
  return world.System<engine::Physics>().Raycast(ray.origin, ray.direction, kReach, layerMask);
}

std::optional<engine::RaycastHit> TapRay::Cast(engine::World& world, glm::vec2 screenPosition,
                                               int layerMask) {
  const std::optional<engine::Ray> ray = At(world, screenPosition);
  // No camera gives the same empty result as a ray that hits nothing, so callers cannot tell the
  // two apart.
  if (!ray) return std::nullopt;
  return Cast(world, *ray, layerMask);
}

}  // namespace game
