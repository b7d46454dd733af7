#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {

// The number label of a counter, with the opacity and rectangle its animations drive.
class MovesLeftTextHolder final : public engine::Component {
  ENGINE_COMPONENT(MovesLeftTextHolder)
 public:
  engine::TextLabel* Text() const { return _text.Get(); }
  engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
  engine::CanvasGroup* CanvasGroup() const { return _cg.Get(); }
  std::string Value() const { return _text ? _text->Text() : std::string(); }
  void SetValue(std::string_view value) {
    if (_text) _text->SetText(value);
  }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::TextLabel> _text;
  engine::Ref<engine::CanvasGroup> _cg;
  engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace game
