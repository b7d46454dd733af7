#pragma once
#include "game/ui/TweenAnimatedUIElement.h"

namespace game {

// The in-level control that starts the same level again behind the cover.
class RestartButton final : public TweenAnimatedUIElement {
  ENGINE_COMPONENT(RestartButton)
 public:
  // Bound to the control's click.
  void RestartLevel();
};

}  // namespace game
