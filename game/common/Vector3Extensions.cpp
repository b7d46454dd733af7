/*
 * Both conversions drop the height; the integer one turns -1.7 into -1, not -2.
 */
#include "game/common/Vector3Extensions.h"

namespace game {

glm::ivec2 Vector3Extensions::XZToVector2(const glm::vec3& v) {
  return {static_cast<int>(v.x), static_cast<int>(v.z)};
}

glm::vec3 Vector3Extensions::Vector3XZ(const glm::vec3& v) {
  return {v.x, 0.0f, v.z};
}

}  // namespace game
