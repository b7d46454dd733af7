/*
 * Keeps one current tween per animation: a derived Play can kill the old one, then pass its new
 * one to Start to be configured and stored.
 */
#include "game/ui/TweenAnimationBase.h"

#include "engine/data/Fields.h"

namespace game {

void TweenAnimationBase::Visit(engine::Fields& f) {
  f("_duration", _duration);
  f("_delay", _delay);
  f("_ease", _ease);
}

void TweenAnimationBase::KillActiveTween() {
  if (_activeTween.IsActive()) _activeTween.Kill(false);
}

void TweenAnimationBase::Start(engine::Tween tween) {
  tween.SetDelay(_delay).SetEase(_ease).SetUnscaledTime(true).SetTarget(this);
  _activeTween = tween;
}

}  // namespace game
