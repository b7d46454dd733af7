/*
 * Holds an on/off state and mirrors it in whether the check graphic is enabled. SetIsOn updates
 * the graphic before listeners run, and OnEnable applies the state again because Visit hands out
 * the field without touching the graphic.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle)

void Toggle::Visit(Fields& f) {
  Selectable::Visit(f);
  f("_isOn", _isOn);
  f("_graphic", _graphic);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheck();
}

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  OnValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* g) {
  _graphic = g;
  ShowCheck();
}

void Toggle::ShowCheck() {
  if (_graphic) _graphic->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace engine
