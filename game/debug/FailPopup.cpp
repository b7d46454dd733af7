/*
 * Plays a timed failure pop-up: PopUp locks the player's input, shakes the camera, plays a sound,
 * then runs a tween sequence that plays one clip, waits, plays a second and unlocks input. Awake
 * must run first, as it caches the clip player and the clip names. The order of those names
 * decides which clip opens and which closes.
 */
#include "game/debug/FailPopup.h"

#include "engine/core/World.h"
#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/Player.h"
#include "game/presentation/CameraController.h"
#include "game/services/AudioManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FailPopup)
ENGINE_REGISTER_OPERATION(FailPopup, PopUp)

void FailPopup::CheckContent(const ContentReport& report) const {
  const auto* player = GetComponent<engine::ClipPlayer>();
  if (!player || player->ClipNames().size() < 2) {
    report("_animation", "a fail pop-up needs a clip player with at least two clips on its object");
  }
}

void FailPopup::Awake() {
  if (_image) _image->GetObject().SetActive(false);
  _animation = GetComponent<engine::ClipPlayer>();
  _animationClips.clear();
  if (_animation) {
    for (std::string_view name : _animation->ClipNames()) _animationClips.emplace_back(name);
  }
}

void FailPopup::PopUp() {
  // Returning before LockInputs matters: without a sequence nothing here would unlock input again.
  if (!_animation || _animationClips.size() < 2) return;
  if (Player::Instance()) Player::Instance()->LockInputs();
  if (CameraController::Instance()) CameraController::Instance()->DoShake(_cameraShake);
  if (AudioManager::Instance()) AudioManager::Instance()->Play(&GetObject(), _sound.Get());
  const auto length = [this](const std::string& name) {
    const engine::AnimationClip* clip = _animation->FindClip(name);
    // A clip that is not found adds no wait.
    return clip ? clip->Length() : 0.0f;
  };
  engine::Ref<engine::ClipPlayer> player = _animation;
  const std::string first = _animationClips[0], second = _animationClips[1];
  // Stops a sequence left from an earlier call before a new one replaces it.
  _sequence.Kill();
  _sequence = GetWorld().System<engine::TweenSystem>().CreateSequence();
  // With clip lengths 0.5 and 0.3 and _timeToLive at 2, input unlocks after 2.8 in all.
  _sequence.SetTarget(this)
      .AppendCallback([player, first] {
        if (player) player->Play(first);
      })
      .AppendInterval(length(first))
      .AppendInterval(_timeToLive)
      .AppendCallback([player, second] {
        if (player) player->Play(second);
      })
      .AppendInterval(length(second))
      .OnComplete([] {
        if (Player::Instance()) Player::Instance()->UnlockInputs();
      });
}

}  // namespace game
