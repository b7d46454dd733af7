#include "game/ui/UIProgress.h"

#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"
#include "game/flow/Level.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIProgress)

void UIProgress::Visit(engine::Fields& f) {
  f("_slider", _slider);
}

void UIProgress::Awake() {
  RegisterInstance();
  Level::ProgressChangedEvent.Subscribe(this, &UIProgress::UpdateProg);
}

void UIProgress::OnDestroy() {
  Level::ProgressChangedEvent.Unsubscribe(this, &UIProgress::UpdateProg);
  UnregisterInstance();
}

void UIProgress::Show() {
  UIElement::Show();
  if (!_slider) return;
  _slider->GetObject().SetActive(true);
  _slider->SetValue(0);
}

void UIProgress::LateUpdate() {
  if (!_slider) return;
  const float value = _slider->Value();
  // A gap of half a unit or less, or a target below the value, is taken at once.
  if (_needVal - value > 0.5f) {
    _slider->SetValue(value + (_needVal - value) * 0.15f);
  } else {
    _slider->SetValue(_needVal);
  }
}

}  // namespace game
