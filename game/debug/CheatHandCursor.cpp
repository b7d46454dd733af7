/*
 * Follows the pointer with a hand image and tweens its scale whenever the pressed state flips.
 * Update feeds the last frame's state into CheatPointer::Read, which carries it over when neither
 * touch nor mouse reports a change, and stores the result for the next frame.
 */
#include "game/debug/CheatHandCursor.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/SettingsFacade.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CheatHandCursor)

CheatPointer CheatPointer::Read(const engine::Input& input, bool wasPressed) {
  CheatPointer p{{0.0f, 0.0f}, wasPressed};
  if (input.TouchCount() > 0) {
    const engine::Touch& touch = input.GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) p.pressed = true;
    if (touch.phase == engine::TouchPhase::Ended) p.pressed = false;
    p.position = touch.position;
  } else if (input.GetMouseButton(0) || input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0)) {
    // The release is tested last, so a press and release within one frame leave the pointer up.
    if (input.GetMouseButtonDown(0)) p.pressed = true;
    if (input.GetMouseButtonUp(0)) p.pressed = false;
    p.position = input.MousePosition();
  }
  return p;
}

void CheatHandCursor::Awake() {
  _cg = GetComponent<engine::CanvasGroup>();
  if (_cursor) _cursor->GetObject().SetActive(_visible);
}

void CheatHandCursor::Update() {
  const CheatPointer p = CheatPointer::Read(GetWorld().GetInput(), _wasPressed);
  if (_visible && p.pressed != _wasPressed && _cursor) {
    // The earlier tween is stopped first so that two tweens never drive the scale at once after a
    // quick tap.
    _tween.Kill();
    const auto& settings = SettingsFacade::Instance().CheatsSettings();
    const glm::vec3 to = p.pressed ? glm::vec3(_pressedScale) : glm::vec3(1.0f);
    _tween = GetWorld()
                 .System<engine::TweenSystem>()
                 .LocalScale(_cursor->GetTransform(), to, settings.HandAppearDuration())
                 .SetEase(settings.HandAppearEase())
                 .SetTarget(this);
  }
  // Stored even while hidden, so a press made then does not start a tween when the hand is shown
  // later.
  _wasPressed = p.pressed;
  if (_cursor) _cursor->GetTransform().SetPosition({p.position, 0.0f});
}

void CheatHandCursor::SwitchVisibility() {
  _visible = !_visible;
  if (_cursor) _cursor->GetObject().SetActive(_visible);
  if (!_visible) _tween.Kill();
}

}  // namespace game
