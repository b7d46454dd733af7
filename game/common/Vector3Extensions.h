#pragma once
#include <glm/glm.hpp>

namespace game {

// Between 3D vectors and positions on the ground plane (x, z).
class Vector3Extensions {
 public:
  // (x, z), each truncated towards zero.
  static glm::ivec2 XZToVector2(const glm::vec3& v);
  static glm::vec3 Vector3XZ(const glm::vec3& v);
};

}  // namespace game
