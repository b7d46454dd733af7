#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Where the finger is this frame and whether it is down, the way the recording hands read
// it: the first touch, else the mouse standing in for it on a desktop; with neither, the
// screen origin and the last pressed state.
struct CheatPointer {
  glm::vec2 position{0.0f};
  bool pressed = false;
  static CheatPointer Read(const engine::Input& input, bool wasPressed);
};

// A hand image that follows the finger for screen recordings and shrinks while pressed.
class CheatHandCursor final : public engine::Component {
  ENGINE_COMPONENT(CheatHandCursor)
 public:
  // Bound to a cheat panel switch.
  void SwitchVisibility();
  bool Visible() const { return _visible; }

  void Visit(engine::Fields& f) override {
    f("_pressedScale", _pressedScale);
    f("_cursor", _cursor);
    f("_visible", _visible);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _pressedScale = 0.8f;
  engine::Ref<engine::RectTransform> _cursor;
  engine::Ref<engine::CanvasGroup> _cg;
  bool _visible = false;
  bool _wasPressed = false;
  engine::Tween _tween;
};

}  // namespace game
