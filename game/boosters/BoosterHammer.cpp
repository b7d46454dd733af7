/*
 * Flies the hammer between its resting place and a target, and runs the caller's action at the
 * moment the swing lands. TriggerHit stores the action and starts the animation; the action itself
 * waits until the captor's event reaches OnHammerHit. The flights are returned as sequences, so
 * the caller can combine or wait for them.
 */
#include "game/boosters/BoosterHammer.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/common/AnimatorExtensions.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/InteractionFeedback.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BoosterHammer)

void BoosterHammer::Visit(engine::Fields& f) {
  f("_eventCaptor", _eventCaptor);
  f("_animator", _animator);
  f("_hitVfxLocation", _hitVfxLocation);
}

void BoosterHammer::Awake() {
  // MoveToInitPosition flies back to this point, so the hammer must stand at its resting place
  // when it wakes.
  _initPosition = GetTransform().Position();
  if (_eventCaptor) {
    _eventCaptor->OnHammerHitCompleteEvent.Subscribe(this, &BoosterHammer::OnHammerHit);
  }
}

void BoosterHammer::OnDestroy() {
  if (_eventCaptor) {
    _eventCaptor->OnHammerHitCompleteEvent.Unsubscribe(this, &BoosterHammer::OnHammerHit);
  }
}

engine::Sequence BoosterHammer::MoveToPosition(const glm::vec3& target,
                                               BoosterHammerFadeState fadeState) {
  const auto& juice = SettingsFacade::Instance().JuiceSettings();
  const auto& misc = juice.Misc();
  const bool appear = fadeState == BoosterHammerFadeState::Appear;
  const float duration =
      appear ? misc.BoosterHammerAppearDuration : misc.BoosterHammerDisappearDuration;
  const engine::Ease ease = appear ? misc.BoosterHammerAppearEase : misc.BoosterHammerDisappearEase;
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  engine::Sequence sequence = tweens.CreateSequence();
  sequence.SetTarget(this);
  if (const auto& sound = juice.InteractionSounds().BoosterHammerMoveSound) {
    // Appended ahead of the flight, so the sound belongs to the departure and not the arrival. The
    // capture copies the sound, so the callback does not lean on the settings reference.
    sequence.AppendCallback([this, sound] {
      if (AudioManager* audio = AudioManager::Instance()) audio->Play(&GetObject(), sound);
    });
  }
  engine::Tween flight = tweens.Position(GetTransform(), target, duration);
  flight.SetEase(ease);
  sequence.Append(flight);
  return sequence;
}

void BoosterHammer::TriggerHit(std::function<void()> onHitAction) {
  // An action still waiting for its hit frame is replaced, not queued.
  _onHitAction = std::move(onHitAction);
  if (_animator) _animator->SetTrigger(HitKeyHash);
}

// The length of the whole swing clip, not the time until its hit frame; 0 without an animator.
float BoosterHammer::HitDuration() const {
  return _animator ? AnimatorExtensions::GetClipLength(*_animator, kHitClip) : 0.0f;
}

void BoosterHammer::OnHammerHit() {
  const auto& juice = SettingsFacade::Instance().JuiceSettings();
  InteractionFeedback::Play(GetObject(), engine::HapticTypes::MediumImpact,
                            juice.InteractionSounds().BoosterHammerHitSound);
  // Taken first: the action may trigger the next hit.
  auto action = std::move(_onHitAction);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly; a further
  // hit event without a new TriggerHit then runs no action.
  _onHitAction = nullptr;
  if (action) action();
  const auto& vfx = juice.VFX().HammerHitVfx;
  if (!vfx || !_hitVfxLocation) return;
  const GameManager* manager = GameManager::Instance();
  Level* level = manager ? manager->CurLevel() : nullptr;
  // Under the level, so it goes with it.
  if (engine::Object* effect =
          GetWorld().Instantiate(*vfx, level ? &level->GetTransform() : nullptr)) {
    effect->GetTransform().SetPosition(_hitVfxLocation->GetTransform().Position());
    effect->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  }
}

}  // namespace game
