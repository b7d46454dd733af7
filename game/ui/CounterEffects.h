#pragma once
#include <functional>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/BounceConfiguration.h"

namespace game {

// What the moves counter and the timer play alike: the scale punch on game time, and the
// pop-up of an addition after which the whole counter bounces.
class CounterEffects {
 public:
  static engine::Tween Punch(engine::Transform& transform, const BounceConfiguration& bounce) {
    return transform.GetObject().GetWorld().System<engine::TweenSystem>().ScalePunch(
        transform, bounce.Punch, bounce.Duration, bounce.Vibrato, bounce.Elasticity);
  }

  // Spawns the pop-up over the counter; `onComplete` runs when its animation ends, then the
  // counter bounces. Without a pop-up (none authored, or one of another kind) it all
  // happens at once.
  template <class PopUp>
  static void PlayPopUp(engine::Component& counter,
                        const engine::AssetRef<engine::Template>& popUpTemplate, int amount,
                        const BounceConfiguration& bounce, std::function<void()> onComplete) {
    engine::World& world = counter.GetWorld();
    engine::Object* spawned =
        popUpTemplate ? world.Instantiate(*popUpTemplate, &counter.GetTransform()) : nullptr;
    PopUp* popUp = spawned ? spawned->GetComponent<PopUp>() : nullptr;
    engine::Ref<engine::Component> self = &counter;
    auto landed = [self, bounce, onComplete = std::move(onComplete)] {
      if (onComplete) onComplete();
      if (self) Punch(self->GetTransform(), bounce);
    };
    if (popUp) {
      popUp->Initialize(amount, std::move(landed));
      return;
    }
    if (spawned) world.Destroy(spawned);
    landed();
  }
};

}  // namespace game
