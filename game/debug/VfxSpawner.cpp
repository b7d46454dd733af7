/*
 * Creates a copy of an effect template and moves it to the location's current position.
 */
#include "game/debug/VfxSpawner.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(VfxSpawner)
ENGINE_REGISTER_OPERATION(VfxSpawner, Spawn)

engine::Object* VfxSpawner::Spawn() {
  if (!_location || !_vfx) return nullptr;
  engine::Transform& at = _location->GetTransform();
  engine::Object* copy = GetWorld().Instantiate(*_vfx, &at);
  if (!copy) return nullptr;
  copy->GetTransform().SetPosition(at.Position());
  // The identity rotation, w first: the effect does not take on the location's own turn.
  copy->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  return copy;
}

}  // namespace game
