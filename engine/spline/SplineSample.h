#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// One place on a spline, in world space.
struct SplineSample {
  glm::vec3 position{0.0f};
  glm::vec3 tangent{0, 0, 1};      // unit, in the direction of travel
  glm::vec3 up{0, 1, 0};           // unit, square to the tangent
  glm::quat rotation{1, 0, 0, 0};  // forward along the tangent, up as above
  double percent = 0;
};

}  // namespace engine
