/*
 * Widens the joystick's two-dimensional direction to three, with zero depth.
 */
#include "game/ui/UIControls.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIControls)

glm::vec3 UIControls::GetDir() const {
  if (!_joystick) return glm::vec3(0.0f);
  const glm::vec2 d = _joystick->Direction();
  return {d.x, d.y, 0};
}

}  // namespace game
