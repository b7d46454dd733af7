/*
 * Forwards the toolkit's pointer callbacks as events without arguments, dropping the event data
 * and asking Enabled() anew at each callback.
 */
#include "game/ui/CustomizableButton.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CustomizableButton)

void CustomizableButton::OnPointerDown(engine::PointerEventData&) {
  if (Enabled()) PointerDownEvent.Invoke();
}

void CustomizableButton::OnPointerUp(engine::PointerEventData&) {
  if (Enabled()) PointerUpEvent.Invoke();
}

void CustomizableButton::OnPointerExit(engine::PointerEventData&) {
  if (Enabled()) PointerExitEvent.Invoke();
}

}  // namespace game
