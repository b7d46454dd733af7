/*
 * Slides a rectangle between its starting anchored position and an offset one, using the base
 * class to configure and keep the tween.
 */
#include "game/ui/TranslateAnimation.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TranslateAnimation)

void TranslateAnimation::Visit(engine::Fields& f) {
  TweenAnimationBase::Visit(f);
  f("_offset", _offset);
  f("_from", _from);
}

void TranslateAnimation::Awake() {
  _rectTransform = GetComponent<engine::RectTransform>();
  // Taken once, so replays start from the same place and do not drift.
  if (_rectTransform) _initPos = glm::vec3(_rectTransform->AnchoredPosition(), 0.0f);
}

void TranslateAnimation::Play() {
  KillActiveTween();
  // Only a rectangle has an anchored position to slide.
  if (!_rectTransform) return;
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  if (_from) {
    // The jump happens at once, so the rectangle already waits displaced while the authored delay
    // runs.
    _rectTransform->SetAnchoredPosition(glm::vec2(DisplacedPos()));
    Start(tweens.AnchoredPosition(*_rectTransform, _initPos, _duration));
  } else {
    Start(tweens.AnchoredPosition(*_rectTransform, DisplacedPos(), _duration));
  }
}

}  // namespace game
