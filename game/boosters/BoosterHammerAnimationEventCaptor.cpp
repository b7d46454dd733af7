/*
 * Registers the captor and exposes its hit handler by name, so that a clip event's call reaches
 * the subscribers of OnHammerHitCompleteEvent.
 */
#include "game/boosters/BoosterHammerAnimationEventCaptor.h"

#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "game/common/ActionExtensions.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BoosterHammerAnimationEventCaptor)
ENGINE_REGISTER_OPERATION(BoosterHammerAnimationEventCaptor, OnHammerHitComplete)

void BoosterHammerAnimationEventCaptor::OnHammerHitComplete() {
  ActionExtensions::SafeInvoke(OnHammerHitCompleteEvent);
}

}  // namespace game
