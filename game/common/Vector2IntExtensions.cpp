/*
 * Widens both integers to float and lays y along the z axis.
 */
#include "game/common/Vector2IntExtensions.h"

namespace game {

glm::vec3 Vector2IntExtensions::ToVector3XZ(const glm::ivec2& v) {
  return {static_cast<float>(v.x), 0.0f, static_cast<float>(v.y)};
}

}  // namespace game
