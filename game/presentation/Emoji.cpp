/*
 * Shows the sprite, places the object and starts the clip in Play, which Awake can schedule after
 * a delay. Update copies the rotation of the camera held by CameraController, so without that
 * controller the object keeps its own rotation.
 */
#include "game/presentation/Emoji.h"

#include "engine/core/Transform.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/common/DelayExtensions.h"
#include "game/presentation/CameraController.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Emoji)
ENGINE_REGISTER_OPERATION(Emoji, Play)

void Emoji::Visit(engine::Fields& f) {
  f("_target", _target);
  f("_sprite", _sprite);
  f("_timeToEnableAfterStart", _timeToEnableAfterStart);
  f("_animation", _animation);
}

void Emoji::Awake() {
  if (_timeToEnableAfterStart > 0) {
    DelayExtensions::StartWithDelay(
        *this, [this] { Play(); }, _timeToEnableAfterStart);
  }
  // Hidden until Play, whether or not a delay was scheduled.
  if (_sprite) _sprite->SetActive(false);
}

void Emoji::Play() {
  if (_sprite) _sprite->SetActive(true);
  // The position is taken once; a target that moves afterwards is not followed.
  if (_target) GetTransform().SetPosition(_target->GetTransform().Position());
  if (_animation) _animation->Play();
}

void Emoji::Update() {
  const CameraController* rig = CameraController::Instance();
  if (const engine::Camera* camera = rig ? rig->Camera() : nullptr) {
    GetTransform().SetRotation(camera->GetTransform().Rotation());
  }
}

}  // namespace game
