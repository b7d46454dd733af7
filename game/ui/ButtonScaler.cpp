/*
 * Follows the pointer events of the CustomizableButton on the same object and answers with scale
 * tweens. A press sets the flag and shrinks the control; a release or an exit while the flag is
 * set tweens it back to the scale recorded at creation. Each new tween replaces the one still
 * running and starts from wherever the scale then stands.
 */
#include "game/ui/ButtonScaler.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonScaler)

void ButtonScaler::Visit(engine::Fields& f) {
  f("_scaleOnClick", _scaleOnClick);
  f("_duration", _duration);
  // A negative duration read from data is reported and replaced by 0, so the tween gets no
  // negative time.
  if (f.IsReading() && _duration < 0) {
    f.Reject("_duration", "expected seconds not below 0");
    _duration = 0;
  }
  f("_tapSoundProfile", _tapSoundProfile);
}

void ButtonScaler::Awake() {
  // Both tween targets derive from this one reading, so repeated or interrupted presses don't
  // shrink the control further each time.
  _initScale = GetTransform().LocalScale();
  _customizableButton = GetComponent<CustomizableButton>();
  if (!_customizableButton) return;
  _customizableButton->PointerUpEvent.Subscribe(this, &ButtonScaler::OnPointerUp);
  _customizableButton->PointerDownEvent.Subscribe(this, &ButtonScaler::OnPointerDown);
  _customizableButton->PointerExitEvent.Subscribe(this, &ButtonScaler::OnPointerExit);
}

void ButtonScaler::OnDestroy() {
  if (!_customizableButton) return;
  _customizableButton->PointerUpEvent.Unsubscribe(this, &ButtonScaler::OnPointerUp);
  _customizableButton->PointerDownEvent.Unsubscribe(this, &ButtonScaler::OnPointerDown);
  _customizableButton->PointerExitEvent.Unsubscribe(this, &ButtonScaler::OnPointerExit);
}

void ButtonScaler::OnPointerDown() {
  _pressed = true;
  ToPressedState();
}

void ButtonScaler::OnPointerUp() {
  // A release without a recorded press is ignored, as when the pointer went down elsewhere.
  if (!_pressed) return;
  _pressed = false;
  ToNormalState();
}

void ButtonScaler::OnPointerExit() {
  // The flag stays: the release that follows still returns the control to normal.
  if (_pressed) ToNormalState();
}

void ButtonScaler::ToPressedState() {
  if (HapticManager* haptics = HapticManager::Instance()) {
    haptics->Play(engine::HapticTypes::Selection);
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(&GetObject(), _tapSoundProfile);
  // The product is per axis: with the default factors a scale of (1, 1, 1) goes to (0.9, 0.9, 1).
  ScaleTo(_initScale * _scaleOnClick);
}

void ButtonScaler::ToNormalState() {
  ScaleTo(_initScale);
}

void ButtonScaler::ScaleTo(const glm::vec3& scale) {
  // One scale tween at a time, so a quick release does not fight the press.
  if (_scaleTween.IsActive()) _scaleTween.Kill(false);
  // Each direction takes half the duration: the default 0.3 gives 0.15 seconds down and 0.15 back.
  _scaleTween = GetWorld()
                    .System<engine::TweenSystem>()
                    .LocalScale(GetTransform(), scale, _duration * 0.5f)
                    .SetUnscaledTime()
                    .SetTarget(this);
}

}  // namespace game
