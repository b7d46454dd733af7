/*
 * Passes a pointer click on to OnClick subscribers, but only while the button is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button)

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) OnClick.Invoke();
}

}  // namespace engine
