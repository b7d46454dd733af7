/*
 * Fades a message in, holds it for its lifetime and fades it out by itself. Show starts the fade,
 * the fade's completion starts the waiting routine, and that routine calls Hide, so the lifetime
 * counts from full appearance and not from the call. The shown flag flips as a fade begins, not as
 * it ends.
 */
#include "game/boosters/NonPlayableObjectAlert.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace game {

ENGINE_REGISTER_COMPONENT(NonPlayableObjectAlert)

void NonPlayableObjectAlert::Visit(engine::Fields& f) {
  f("_cg", _cg);
  f("_textField", _textField);
  f("_lifetime", _lifetime);
  if (f.IsReading() && _lifetime < 0) {
    f.Reject("_lifetime", "expected seconds not below 0");
    _lifetime = 0;
  }
  f("_appearConfig", _appearConfig);
  f("_disappearConfig", _disappearConfig);
}

void NonPlayableObjectAlert::Awake() {
  if (!_cg) return;
  _cg->SetAlpha(0);
  _cg->SetBlocksRaycasts(false);
}

const std::string& NonPlayableObjectAlert::Text() const {
  static const std::string kNone;
  return _textField ? _textField->Text() : kNone;
}

engine::Tween NonPlayableObjectAlert::Fade(const FadeConfiguration& config) {
  if (!_cg) return {};
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  // Without this, a fade-in cut short by Hide could still complete and start the wait for a
  // message already dismissed.
  tweens.KillAll(*_cg);
  const float alpha = std::clamp(static_cast<float>(config.TargetAlpha), 0.0f, 1.0f);
  engine::Tween fade = tweens.Opacity(*_cg, alpha, config.Duration);
  // With no curve configured, the tween keeps its default ease.
  if (!config.Curve.Empty()) fade.SetEase(config.Curve);
  return fade;
}

void NonPlayableObjectAlert::StopWait() {
  if (_waitRoutine) StopRoutine(_waitRoutine);
  _waitRoutine = {};
}

void NonPlayableObjectAlert::Show(const std::string& text) {
  if (_textField) _textField->SetText(text);
  if (_isShown) return;
  _isShown = true;
  StopWait();
  Fade(_appearConfig).OnComplete([this] { _waitRoutine = StartRoutine(Co_WaitTillDeath()); });
}

engine::Routine NonPlayableObjectAlert::Co_WaitTillDeath() {
  co_await engine::WaitSeconds(_lifetime);
  // Cleared before Hide, because Hide stops the routine this handle names, which would be the very
  // one still running here.
  _waitRoutine = {};
  Hide();
}

void NonPlayableObjectAlert::Hide() {
  if (!_isShown) return;
  _isShown = false;
  StopWait();
  Fade(_disappearConfig);
}

}  // namespace game
