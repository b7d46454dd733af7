/*
 * Runs an authored event's operations in list order, skipping calls without a target.
 */
#include "game/common/AuthoredEventExtensions.h"

#include "engine/data/Operations.h"

namespace game {

void AuthoredEventExtensions::SafeInvoke(const AuthoredEvent& action) {
  for (const auto& call : action.Calls) {
    if (call.Target) engine::Operations::Instance().Invoke(*call.Target, call.Operation);
  }
}

}  // namespace game
