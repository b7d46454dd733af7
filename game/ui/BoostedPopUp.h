#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

// A pop-up over a counter showing what was added. Its own animation ends with
// OnAnimationComplete, which lands the addition once and removes the pop-up.
class BoostedPopUp : public engine::Component {
 public:
  void OnAnimationComplete();

 protected:
  std::function<void()> _onComplete;
};

}  // namespace game
