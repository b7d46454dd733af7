#include "game/ui/BoostedPopUp.h"

#include "engine/core/World.h"

namespace game {

void BoostedPopUp::OnAnimationComplete() {
  // Taken first: the callback may end the level, and the addition must land only once.
  auto onComplete = std::move(_onComplete);
  _onComplete = nullptr;
  if (onComplete) onComplete();
  GetWorld().Destroy(&GetObject());
}

}  // namespace game
