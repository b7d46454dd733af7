/*
 * Tweens the object's local scale in a direction chosen by the authored flag, first stopping the
 * tween of an earlier Play.
 */
#include "game/ui/ScaleAnimation.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ScaleAnimation)

void ScaleAnimation::Visit(engine::Fields& f) {
  TweenAnimationBase::Visit(f);
  f("_targetScale", _targetScale);
  f("_targetScaleMultiplier", _targetScaleMultiplier);
  f("_from", _from);
}

void ScaleAnimation::Awake() {
  // Read once, so a Play cut short can't change the scale that later ones return to.
  _initScale = GetTransform().LocalScale();
  _rectTransform = GetComponent<engine::RectTransform>();
}

void ScaleAnimation::Play() {
  KillActiveTween();
  engine::Transform& transform = GetTransform();
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  if (_from) {
    transform.SetLocalScale(MultipliedScale());
    Start(tweens.LocalScale(transform, _initScale, _duration));
  } else {
    // The target is absolute: an object at scale 2 goes to 0.9 with the defaults, not to 1.8.
    Start(tweens.LocalScale(transform, MultipliedScale(), _duration));
  }
}

}  // namespace game
