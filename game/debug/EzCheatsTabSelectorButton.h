/*
 * Declares the component that ties a tab's background, label and button together and remembers
 * whether it is marked active.
 */
#pragma once
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace game {

// A tab's button in the panel's row of tabs.
class EzCheatsTabSelectorButton final : public engine::Component {
  ENGINE_COMPONENT(EzCheatsTabSelectorButton)
 public:
  // The button's press event; null without a button.
  engine::Event<>* OnClick() const { return _button ? &_button->OnClick : nullptr; }
  void SetText(std::string_view text);
  void SetActive(bool active);
  // The last state given to SetActive, false until then.
  bool ShowsActive() const { return _showsActive; }

  void Visit(engine::Fields& f) override {
    f("_bg", _bg);
    f("_text", _text);
    f("_button", _button);
    f("_activeColor", _activeColor);
    f("_inactiveColor", _inactiveColor);
  }

 private:
  // This and the next two may be unset; the calls that use them then skip that part.
  engine::Ref<engine::Image> _bg;
  engine::Ref<engine::TextLabel> _text;
  engine::Ref<engine::Button> _button;
  // Both colours start white, so the two states look alike until the data sets them apart.
  engine::Color _activeColor = engine::Color::White();
  engine::Color _inactiveColor = engine::Color::White();
  bool _showsActive = false;
};

}  // namespace game
