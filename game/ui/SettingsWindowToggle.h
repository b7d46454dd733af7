#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

// One switch of the settings window: its back takes the on or off colour, and the icon of
// the state shows (either icon may be left out).
class SettingsWindowToggle final : public engine::Component {
  ENGINE_COMPONENT(SettingsWindowToggle)
 public:
  // The button's click; null without a button.
  engine::Event<>* OnClick() { return _button ? &_button->OnClick : nullptr; }
  void UpdateToggle(bool value);

  void Visit(engine::Fields& f) override;

 private:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _back;
  engine::Color _enabledColor = engine::Color::White();
  engine::Color _disabledColor = engine::Color::White();
  engine::Ref<engine::Image> _enabledIcon;
  engine::Ref<engine::Image> _disabledIcon;
};

}  // namespace game
