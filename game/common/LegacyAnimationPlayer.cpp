/*
 * Finds the clip player on its own object in Awake and forwards Play to it; without one, Play does
 * nothing.
 */
#include "game/common/LegacyAnimationPlayer.h"

#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LegacyAnimationPlayer)
ENGINE_REGISTER_OPERATION(LegacyAnimationPlayer, Play)

void LegacyAnimationPlayer::Awake() {
  _animation = GetComponent<engine::ClipPlayer>();
}

void LegacyAnimationPlayer::Play() {
  if (_animation) _animation->Play();
}

}  // namespace game
