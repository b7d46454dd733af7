/*
 * Wraps an action in a coroutine that waits and then calls it; the host starts the routine and the
 * caller gets its handle.
 */
#include "game/common/DelayExtensions.h"

namespace game {

engine::RoutineHandle DelayExtensions::StartWithDelay(engine::Component& host,
                                                      std::function<void()> action, float delay) {
  return host.StartRoutine(ExecuteWithDelay(std::move(action), delay));
}

engine::Routine DelayExtensions::ExecuteWithDelay(std::function<void()> action, float delay) {
  co_await engine::WaitSeconds(delay);
  action();
}

}  // namespace game
