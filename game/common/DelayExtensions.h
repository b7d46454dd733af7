#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Run an action once after a delay of game time, owned by a host component: when the host
// goes first, the action never runs.
class DelayExtensions {
 public:
  static engine::RoutineHandle StartWithDelay(engine::Component& host, std::function<void()> action,
                                              float delay);
  // Waits delay seconds of game time, then calls action once.
  static engine::Routine ExecuteWithDelay(std::function<void()> action, float delay);
};

}  // namespace game
