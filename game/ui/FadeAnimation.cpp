/*
 * Tweens the opacity of the canvas group to the target alpha, starting from the current alpha or
 * from an authored one.
 */
#include "game/ui/FadeAnimation.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FadeAnimation)

void FadeAnimation::Visit(engine::Fields& f) {
  TweenAnimationBase::Visit(f);
  f("_targetAlpha", _targetAlpha);
  f("_setInitial", _setInitial);
  f("_initialAlpha", _initialAlpha);
}

void FadeAnimation::Awake() {
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  // Applied at creation too, so the group already has its starting alpha before the first Play.
  if (_setInitial && _canvasGroup) _canvasGroup->SetAlpha(_initialAlpha);
}

void FadeAnimation::Play() {
  // Looked up again in case Play comes before Awake has run.
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
  KillActiveTween();
  // Without a group there is nothing to fade; the panel still shows and hides.
  if (!_canvasGroup) return;
  if (_setInitial) _canvasGroup->SetAlpha(_initialAlpha);
  Start(GetWorld().System<engine::TweenSystem>().Opacity(*_canvasGroup, _targetAlpha, _duration));
}

}  // namespace game
