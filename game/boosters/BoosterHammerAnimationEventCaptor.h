#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// Sits on the hammer's animated model and relays the swing clip's hit frame.
class BoosterHammerAnimationEventCaptor final : public engine::Component {
  ENGINE_COMPONENT(BoosterHammerAnimationEventCaptor)
 public:
  engine::Event<> OnHammerHitCompleteEvent;

  // Called by the clip event on the hit frame of the swing.
  void OnHammerHitComplete();
};

}  // namespace game
