#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

// One tween of a panel's show or hide: duration, delay and ease are authored here, the
// property it drives by the derived class. UI tweens run on unscaled time, so a paused
// game still animates its panels.
class TweenAnimationBase : public engine::Component {
 public:
  virtual engine::Tween ActiveTween() const { return _activeTween; }
  virtual void Play() = 0;

  void Visit(engine::Fields& f) override;

 protected:
  void KillActiveTween();
  // Applies the authored delay and ease, unscaled time and this component as the target,
  // and keeps the tween as the active one.
  void Start(engine::Tween tween);

  float _duration = 0.3f;
  float _delay = 0;
  engine::Ease _ease = engine::Ease::InOutSine;
  engine::Tween _activeTween;
};

}  // namespace game
