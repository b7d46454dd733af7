/*
 * Looks up the main camera once on enable and copies its rotation onto this object in LateUpdate;
 * without a camera the object keeps its own rotation.
 */
#include "game/common/Billboard.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Billboard)

void Billboard::OnEnable() {
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  _mainCameraTransform = camera ? &camera->GetObject() : nullptr;
}

void Billboard::LateUpdate() {
  if (_mainCameraTransform) {
    GetTransform().SetRotation(_mainCameraTransform->GetTransform().Rotation());
  }
}

}  // namespace game
