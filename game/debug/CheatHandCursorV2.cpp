/*
 * Moves a hand image with the pointer and fades its canvas group in on a press and out on a
 * release. Update passes the last frame's state to CheatPointer::Read and starts a fade only when
 * the result differs from it.
 */
#include "game/debug/CheatHandCursorV2.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/SettingsFacade.h"
#include "game/debug/CheatHandCursor.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CheatHandCursorV2)

void CheatHandCursorV2::Awake() {
  _cg = GetComponent<engine::CanvasGroup>();
  if (_cg) _cg->SetAlpha(_visible ? 1.0f : 0.0f);
}

void CheatHandCursorV2::Update() {
  const CheatPointer p = CheatPointer::Read(GetWorld().GetInput(), _wasPressed);
  if (_visible && p.pressed != _wasPressed && _cg) {
    _tween.Kill();
    const auto& settings = SettingsFacade::Instance().CheatsSettings();
    auto& tweens = GetWorld().System<engine::TweenSystem>();
    if (p.pressed) {
      _tween = tweens.Opacity(*_cg, 1.0f, settings.HandAppearDuration())
                   .SetEase(settings.HandAppearEase())
                   .SetTarget(this);
    } else {
      _tween = tweens.Opacity(*_cg, 0.0f, settings.HandHideDuration())
                   .SetEase(settings.HandHideEase())
                   .SetTarget(this);
    }
  }
  // Tracking goes on while switched off, so old presses do not trigger a fade later.
  _wasPressed = p.pressed;
  if (_cursor) _cursor->GetTransform().SetPosition({p.position, 0.0f});
}

void CheatHandCursorV2::SwitchVisibility() {
  const bool wasVisible = _visible;
  _visible = !_visible;
  // Switching off cuts the alpha to zero at once; switching on leaves it alone until the pressed
  // state next changes.
  if (wasVisible) {
    _tween.Kill();
    if (_cg) _cg->SetAlpha(0.0f);
  }
}

}  // namespace game
