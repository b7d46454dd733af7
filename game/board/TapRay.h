#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

namespace engine {
class World;
}

namespace game {

// A tap's ray: from the screen point through the main camera. Taps on bottles and a
// booster's target both go through here, so they agree on what a finger hits.
class TapRay {
 public:
  static constexpr float kReach = 100;

  // None without an active main camera.
  static std::optional<engine::Ray> At(engine::World& world, glm::vec2 screenPosition);
  static std::optional<engine::RaycastHit> Cast(engine::World& world, const engine::Ray& ray,
                                                int layerMask);
  static std::optional<engine::RaycastHit> Cast(engine::World& world, glm::vec2 screenPosition,
                                                int layerMask);
};

}  // namespace game
