/*
 * Shows and hides a panel with a list of tweens for each direction and variant. The four public
 * entry points funnel into ShowWith and HideWith, which replace the running tweens and the pending
 * deactivation. The shown flag changes at the call itself, while the base hide may come later from
 * a routine.
 */
#include "game/ui/TweenAnimatedUIElement.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TweenAnimatedUIElement)

void TweenAnimatedUIElement::Visit(engine::Fields& f) {
  f("_hideDelay", _hideDelay);
  // A negative delay is rejected only on reading, and 0 then makes hides immediate.
  if (f.IsReading() && _hideDelay < 0) {
    f.Reject("_hideDelay", "expected seconds not below 0");
    _hideDelay = 0;
  }
  f("_inAnimations", _inAnimations);
  f("_outAnimations", _outAnimations);
  f("_altInAnimations", _altInAnimations);
  f("_altOutAnimations", _altOutAnimations);
}

void TweenAnimatedUIElement::Show() {
  ShowWith(_inAnimations, false);
}

void TweenAnimatedUIElement::AltShow() {
  ShowWith(_altInAnimations, true);
}

void TweenAnimatedUIElement::Hide() {
  HideWith(_outAnimations, false);
}

void TweenAnimatedUIElement::AltHide() {
  HideWith(_altOutAnimations, true);
}

void TweenAnimatedUIElement::ShowWith(const AnimationList& animations, bool alternative) {
  if (_isShown) return;
  // Must come before the base show, or an earlier hide would switch the reopened panel off.
  StopPendingHide();
  if (alternative) {
    UIElement::AltShow();
  } else {
    UIElement::Show();
  }
  _isShown = true;
  PlayAll(animations);
  OnShow();
}

void TweenAnimatedUIElement::HideWith(const AnimationList& animations, bool alternative) {
  // Unlike a show, a repeated hide is not ignored: the out-animations replay and the wait
  // restarts.
  _isShown = false;
  PlayAll(animations);
  StopPendingHide();
  if (_hideDelay <= 0) {
    if (alternative) {
      UIElement::AltHide();
    } else {
      UIElement::Hide();
    }
  } else if (GetObject().ActiveInHierarchy()) {
    _hideRoutine =
        StartRoutine(alternative ? DelayAltHideRoutine(_hideDelay) : DelayHideRoutine(_hideDelay));
  }
  // Runs at the hide call, not after the delay.
  OnHide();
}

void TweenAnimatedUIElement::PlayAll(const AnimationList& animations) {
  for (engine::Tween& tween : _activeTweens) {
    if (tween.IsActive()) tween.Kill(false);
  }
  _activeTweens.clear();
  for (const auto& animation : animations) {
    if (!animation) continue;
    animation->Play();
    // Read after Play, which may have replaced the animation's tween.
    _activeTweens.push_back(animation->ActiveTween());
  }
}

void TweenAnimatedUIElement::StopPendingHide() {
  if (_hideRoutine) StopRoutine(_hideRoutine);
  _hideRoutine = {};
}

bool TweenAnimatedUIElement::HideIsPending() const {
  return _hideRoutine && GetWorld().GetScheduler().IsRunning(_hideRoutine);
}

void TweenAnimatedUIElement::InstantHide() {
  _isShown = false;
  UIElement::Hide();
  OnHide();
}

engine::Routine TweenAnimatedUIElement::DelayHideRoutine(float delay) {
  co_await engine::WaitSeconds(delay);
  // Cleared first, so HideIsPending is already false during the base hide.
  _hideRoutine = {};
  UIElement::Hide();
}

engine::Routine TweenAnimatedUIElement::DelayAltHideRoutine(float delay) {
  co_await engine::WaitSeconds(delay);
  _hideRoutine = {};
  UIElement::AltHide();
}

}  // namespace game
