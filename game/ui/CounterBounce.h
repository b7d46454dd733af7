#pragma once
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/juice/BounceConfiguration.h"

namespace game {

// The scale punch the counters play on game time when their number changes.
class CounterBounce {
 public:
  static engine::Tween Punch(engine::Transform& transform, const BounceConfiguration& bounce) {
    return transform.GetObject().GetWorld().System<engine::TweenSystem>().ScalePunch(
        transform, bounce.Punch, bounce.Duration, bounce.Vibrato, bounce.Elasticity);
  }
};

}  // namespace game
