/*
 * Registers ShowWithoutLogoComplete as an operation and relays it as an event, on which
 * LevelTransitionController runs its pending action.
 */
#include "game/flow/LevelTransitionEventCaptor.h"

#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "game/common/ActionExtensions.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelTransitionEventCaptor)
ENGINE_REGISTER_OPERATION(LevelTransitionEventCaptor, ShowWithoutLogoComplete)

void LevelTransitionEventCaptor::ShowWithoutLogoComplete() {
  ActionExtensions::SafeInvoke(ShowWithoutLogoCompleteEvent);
}

}  // namespace game
