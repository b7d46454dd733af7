/*
 * Draws an on or off state through a back colour and two icons; the value comes from the caller
 * and is not kept here.
 */
#include "game/ui/SettingsWindowToggle.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SettingsWindowToggle)

void SettingsWindowToggle::Visit(engine::Fields& f) {
  f("_button", _button);
  f("_back", _back);
  f("_enabledColor", _enabledColor);
  f("_disabledColor", _disabledColor);
  f("_enabledIcon", _enabledIcon);
  f("_disabledIcon", _disabledIcon);
}

void SettingsWindowToggle::UpdateToggle(bool value) {
  if (_back) _back->SetColor(value ? _enabledColor : _disabledColor);
  // The icons get opposite values, and a missing one is skipped.
  if (_enabledIcon) _enabledIcon->SetEnabled(value);
  if (_disabledIcon) _disabledIcon->SetEnabled(!value);
}

}  // namespace game
