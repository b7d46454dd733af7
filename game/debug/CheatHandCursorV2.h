#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A hand that follows the finger for screen recordings and shows only while pressed,
// fading in on the press and out on the release.
class CheatHandCursorV2 final : public engine::Component {
  ENGINE_COMPONENT(CheatHandCursorV2)
 public:
  // Bound to a cheat panel switch.
  void SwitchVisibility();
  bool Visible() const { return _visible; }

  void Visit(engine::Fields& f) override {
    f("_cursor", _cursor);
    f("_visible", _visible);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> _cursor;
  engine::Ref<engine::CanvasGroup> _cg;
  bool _visible = false;
  bool _wasPressed = false;
  engine::Tween _tween;
};

}  // namespace game
