/*
 * Switches a panel's object on and off; the alternative pair asks SetActiveOnAlts() first, while
 * Show and Hide act without asking.
 */
#include "game/flow/UIElement.h"

#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIElement)

void UIElement::Show() {
  GetObject().SetActive(true);
}

void UIElement::AltShow() {
  if (SetActiveOnAlts()) GetObject().SetActive(true);
}

void UIElement::Hide() {
  GetObject().SetActive(false);
}

void UIElement::AltHide() {
  if (SetActiveOnAlts()) GetObject().SetActive(false);
}

}  // namespace game
