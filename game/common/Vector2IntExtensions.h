#pragma once
#include <glm/glm.hpp>

namespace game {

class Vector2IntExtensions {
 public:
  // A ground-plane cell (x, y) as the point (x, 0, y).
  static glm::vec3 ToVector3XZ(const glm::ivec2& v);
};

}  // namespace game
