#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;

// The nearest contact of a cast. The collider is valid for this frame; keep a Ref to hold it.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0;
  glm::vec3 normal{0.0f};
};

}  // namespace engine
