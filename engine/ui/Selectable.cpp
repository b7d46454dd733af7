/*
 * Keeps two pointer flags, derives the selection state from them and from IsInteractable, and
 * fades the target graphic's tint to that state's colour. The pointer callbacks call ApplyState at
 * once; Update catches state changes that arrive without an event and advances the fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Visit(Fields& f) {
  f("_interactable", _interactable);
  f("_colors", _colors);
  f("_targetGraphic", _targetGraphic);
}

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetObject());
}

// Disabled wins over the pointer flags. A held control shows normal once the pointer slides off
// and pressed again when it returns.
SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown && _pointerInside) return SelectionState::Pressed;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
  ApplyState(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) _pointerDown = true;
  ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  _pointerDown = false;
  ApplyState(false);
}

void Selectable::OnEnable() {
  ApplyState(true);
}

void Selectable::OnDisable() {
  // A disabled component is skipped by the pointer dispatch, so it would miss the exit or up that
  // clears these.
  _pointerInside = _pointerDown = false;
  _fading = false;
  if (_targetGraphic) _targetGraphic->SetTint(Color::White());
}

void Selectable::ApplyState(bool instant) {
  SelectionState state = CurrentState();
  // Stored before the graphic check, or Update would apply a changed state again each frame while
  // there is no graphic.
  _shownState = state;
  const Color* c = &_colors.normal;
  switch (state) {
    case SelectionState::Highlighted:
      c = &_colors.highlighted;
      break;
    case SelectionState::Pressed:
      c = &_colors.pressed;
      break;
    case SelectionState::Disabled:
      c = &_colors.disabled;
      break;
    case SelectionState::Normal:
      break;
  }
  Graphic* g = _targetGraphic.Get();
  if (!g) return;
  // A zero duration must not start a fade, as Update divides by it.
  if (instant || _colors.fadeDuration <= 0) {
    g->SetTint(*c);
    _fading = false;
    return;
  }
  _fadeFrom = g->Tint();
  _fadeTo = *c;
  _fadeTime = 0;
  _fading = true;
}

void Selectable::Update() {
  // The interactable flag and the groups above can change from anywhere.
  if (CurrentState() != _shownState) ApplyState(false);
  if (!_fading) return;
  Graphic* g = _targetGraphic.Get();
  if (!g) {
    _fading = false;
    return;
  }
  _fadeTime += GetWorld().GetTime().UnscaledDeltaTime();
  float t = _fadeTime / _colors.fadeDuration;
  // Overshoot is capped, so the last step does not pass the target colour.
  if (t >= 1) {
    t = 1;
    _fading = false;
  }
  g->SetTint(Color::Lerp(_fadeFrom, _fadeTo, t));
}

}  // namespace engine
