#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// Sits on the cover's animated object and relays the clip event raised at the moment the
// screen is fully covered.
class LevelTransitionEventCaptor final : public engine::Component {
  ENGINE_COMPONENT(LevelTransitionEventCaptor)
 public:
  engine::Event<> ShowWithoutLogoCompleteEvent;

  // Called by the clip event of the cover's "Show" animation.
  void ShowWithoutLogoComplete();
};

}  // namespace game
